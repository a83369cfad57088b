#!/usr/bin/env python3
"""The fuel rows of the levels table: levelgen refuses a tank that makes the cans needless or
leaves them out of reach, and puts the cans of a good row on the road, clear of the turns, where
the tank gets the car."""
import os
import sys
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "levelgen"))
import levelgen  # noqa: E402

TURNS, LENGTHS = [0, -35, 35], [120, 100, 100]  # level 3's course: 320 m, 11.5 to drive it


def row(energy, fuel=4):
    return {"n": 3, "goal": "fuel", "turns": TURNS, "lengths": LENGTHS, "fuel": fuel, "energy": energy}


class FuelRows(unittest.TestCase):
    def test_a_tank_of_two_thirds_gets_cans_within_reach_clear_of_the_turns(self):
        course = levelgen.Course(TURNS, LENGTHS)
        spots = levelgen.fuel_spots(row(7.5), course)
        self.assertEqual(len(spots), 4)
        reach = 7.5 / levelgen.ENERGY_PER_METRE
        self.assertLess(spots[1], reach)
        self.assertLess(reach, course.length)
        turns = [sum(LENGTHS[:k]) for k in range(1, len(LENGTHS))]
        for s in spots:
            self.assertTrue(all(abs(s - t) >= levelgen.FUEL_CAN_CLEAR for t in turns), s)

    def test_rows_that_would_spoil_the_goal_are_refused_with_the_reason(self):
        cases = [
            (row(55), "nearly covers the whole course"),
            (row(2), "hardly reaches the first cans"),
            (row(7.5, fuel=1), "fewer than 2 fuel cans"),
        ]
        for r, reason in cases:
            with self.subTest(reason=reason):
                with self.assertRaises(SystemExit) as e:
                    levelgen.fuel_spots(r, levelgen.Course(TURNS, LENGTHS))
                self.assertIn("level 3", str(e.exception.code))
                self.assertIn(reason, str(e.exception.code))


if __name__ == "__main__":
    unittest.main()

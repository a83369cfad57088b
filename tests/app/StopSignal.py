#!/usr/bin/env python3
"""A stop signal (SIGINT, SIGTERM) ends a running scenario cleanly: the run says it was stopped,
does not pass, and the saved progress is flushed. Usage: StopSignal.py PROGRAM CONTENT WORK"""
import os
import signal
import sqlite3
import subprocess
import sys
import time

exe, content, work = sys.argv[1:4]
os.makedirs(work, exist_ok=True)
for sig in (signal.SIGTERM, signal.SIGINT):
    data = os.path.join(work, "data-%d" % sig)
    os.makedirs(data, exist_ok=True)
    for f in os.listdir(data):
        os.remove(os.path.join(data, f))
    scn = os.path.join(work, "endless.scn")
    with open(scn, "w") as f:
        # The first value reaches the disk through the background writer; the second only if the
        # stop flushes what is pending.
        f.write("pref set int PlayerCoins 7\nframes 60\npref set int Marker 1\nframes 9000000\n")
    p = subprocess.Popen([exe, "--headless", "--content", content, "--data", data, "--scenario", scn],
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    db = os.path.join(data, "prefs.sqlite")
    deadline = time.monotonic() + 60
    started = False
    while time.monotonic() < deadline and p.poll() is None:
        try:
            con = sqlite3.connect("file:%s?mode=ro" % db, uri=True, timeout=1)
            started = con.execute("SELECT value FROM prefs WHERE key = 'PlayerCoins'").fetchone() is not None
            con.close()
        except sqlite3.Error:
            pass
        if started:
            break
        time.sleep(0.05)
    if not started:
        p.kill()
        sys.exit("the scenario never got going: %r" % (p.communicate(),))
    p.send_signal(sig)
    try:
        out, err = p.communicate(timeout=60)
    except subprocess.TimeoutExpired:
        p.kill()
        sys.exit("signal %d did not stop the scenario" % sig)
    if p.returncode != 2 or b"stopped by a signal" not in err:
        sys.exit("signal %d: exit %d, %r" % (sig, p.returncode, err[-500:]))
    con = sqlite3.connect(db)
    marker = con.execute("SELECT value FROM prefs WHERE key = 'Marker'").fetchone()
    con.close()
    if marker != (1,):
        sys.exit("signal %d: the pending change was not flushed (%r)" % (sig, marker))
print("stop signals end the scenario and flush the saved progress")

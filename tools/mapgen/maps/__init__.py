"""One recipe per free-roam map; each exposes build(builder)."""

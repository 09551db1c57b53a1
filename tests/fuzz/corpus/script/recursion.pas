procedure R; begin R; end; begin R end.

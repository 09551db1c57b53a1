var s: string; begin s := 'x'; while true do s := s + s; end.

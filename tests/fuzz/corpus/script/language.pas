program Seed;
const N = 10; Rate = 0.15; CRLF = #13#10;
var i, j: Integer; c: Currency; s: string; v: Variant; d: TDateTime;
  a: array[1..5] of Integer; b: array of string; y, m, dd: Word;
function Fib(n: Integer): Int64; begin if n < 2 then Result := n else Result := Fib(n - 1) + Fib(n - 2); end;
procedure Swap(var x, y: Integer); var t: Integer; begin t := x; x := y; y := t; end;
begin
  for i := 1 to N do begin c := c + i * Rate; if i mod 3 = 0 then Continue; s := s + IntToStr(i) + ','; end;
  i := 1; j := 2; Swap(i, j); a[1] := Fib(10); SetLength(b, 3); b[0] := Copy(s, 1, 3);
  case i of 1..2: s := s + 'x'; 3: ; else s := s + 'y'; end;
  try i := i div (j - j); except s := s + 'e'; end;
  repeat Dec(j) until j <= 0; while True do begin Inc(j); if j > 3 then Break; end;
  d := EncodeDate(2024, 2, 29); DecodeDate(IncDay(d, 1), y, m, dd); v := Null; if VarIsNull(v) then v := 5;
  if ('a' in ['a'..'z']) and (Pos('1', s) > 0) then s := UpperCase(s) + Trim('  t ');
  cds.First; while not cds.Eof do begin c := c + cds.FieldByName('F_VALUEDEC').AsCurrency; cds.Next; end;
  if cds.Locate('F_NAME', 'vardeduct', [loCaseInsensitive]) then begin cds.Edit; cds.FieldValues['F_VALUEDEC'] := c; cds.Post; end;
  FResult := Format('%d %s %.2f %s', [a[1], s, c, FormatDateTime('yyyy-mm-dd', d)]) + CRLF + FormatFloat('0.00', c);
  cdsNil.First;
end.

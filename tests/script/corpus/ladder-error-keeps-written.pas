// 每钟平均业绩的一成. 没有点钟的员工除以零出错: 出错前写入的点钟提成保留
var
  Clocks, Amount: Currency;
begin
  cds.Locate('F_FIELDVARNAME', 'VarClock', []);
  Clocks := cds.FieldByName('F_VALUEDEC').AsCurrency;
  cds.Locate('F_FIELDVARNAME', 'VarAmount', []);
  Amount := cds.FieldByName('F_VALUEDEC').AsCurrency;
  cds.Locate('F_FIELDVARNAME', 'VarLadderClockDeduct', []);
  cds.Edit;
  cds.FieldByName('F_VALUEDEC').AsCurrency := Clocks;
  cds.Post;
  cds.Locate('F_FIELDVARNAME', 'VarLadderDeduct', []);
  cds.Edit;
  cds.FieldByName('F_VALUEDEC').AsCurrency := Amount / Clocks * 0.1;
  cds.Post;
end.

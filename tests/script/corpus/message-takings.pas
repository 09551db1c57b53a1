// 交班短信: 实收金额和各收入项目
var
  Total: Currency;
  Items: Integer;
begin
  if (cdsMainData <> nil) and not cdsMainData.IsEmpty then
    FResult := Format('交班提示: %s 实收%.2f元', [cdsMainData.FieldByName('F_ShopName').AsString,
      cdsMainData.FieldByName('F_TAKINGAMOUNT').AsCurrency]);
  if cdsConsume <> nil then
  begin
    cdsConsume.First;
    while not cdsConsume.Eof do
    begin
      FResult := FResult + Format(', %s%.2f', [cdsConsume.FieldByName('F_NAME').AsString,
        cdsConsume.FieldByName('F_MONEY').AsCurrency]);
      Total := Total + cdsConsume.FieldByName('F_MONEY').AsCurrency;
      Inc(Items);
      cdsConsume.Next;
    end;
  end;
  if Items > 0 then
    FResult := FResult + Format(', 合计%.2f', [Total]);
end.

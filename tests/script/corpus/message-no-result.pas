// 不给 FResult 赋值: 短信用默认内容
var
  n: Integer;
begin
  n := cdsConsume.RecordCount;
end.

  summe := 0;
  for i:=1 to 10 do   begin
    summe := summe + i;
  end;
  if (summe > 50) then
  begin
    writeln('gross');
  end
  else
  begin
    writeln('klein');
  end;
  repeat
     i := i - 1;
  until (i = 0);
  repeat
   begin
    i := i + 1;
  end until (i < 5);
  
  // Ausgabe
  writeln(summe);
  // Ende Ausgabe


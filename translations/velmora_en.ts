<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>ExportCommand</name>
    <message>
        <source>Pascal (*.pas)</source>
        <translation>Pascal (*.pas)</translation>
    </message>
    <message>
        <source>Pascal-Programm</source>
        <translation>Pascal program</translation>
    </message>
    <message>
        <source>Element „%1“: </source>
        <translation>Element “%1”: </translation>
    </message>
    <message>
        <source>Das Programm kann nicht nach %1 übersetzt werden.

%2%3</source>
        <translation>The program cannot be translated into %1.

%2%3</translation>
    </message>
    <message>
        <source>Alle Dateien</source>
        <translation>All files</translation>
    </message>
</context>
<context>
    <name>SavePicture</name>
    <message>
        <source>Das Bild wird %1 Pixel hoch. Viele Programme öffnen kein PNG-Bild mit mehr als %2 Zeilen.

Soll es in %3 Teilen zu höchstens %2 Zeilen gespeichert werden (%4 bis %5)?</source>
        <translation>The picture will be %1 pixels high. Many programs open no PNG picture of more than %2 rows.

Save it in %3 parts of at most %2 rows each (%4 to %5)?</translation>
    </message>
</context>
<context>
    <name>TQtDialogs</name>
    <message>
        <source>In Teilen speichern</source>
        <translation>Save in Parts</translation>
    </message>
    <message>
        <source>Als ein Bild speichern</source>
        <translation>Save as One Picture</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>TRunControl</name>
    <message>
        <source>1 Schritt</source>
        <translation>1 step</translation>
    </message>
    <message>
        <source>%1 Schritte</source>
        <translation>%1 steps</translation>
    </message>
</context>
<context>
    <name>cli</name>
    <message>
        <source>Mehr dazu: velmora-cli help</source>
        <translation>More: velmora-cli help</translation>
    </message>
    <message>
        <source>Mehr dazu: velmora-cli %1 %2</source>
        <translation>More: velmora-cli %1 %2</translation>
    </message>
    <message>
        <source>kein Befehl angegeben</source>
        <translation>no command given</translation>
    </message>
    <message>
        <source>unbekannter Befehl „%1“</source>
        <translation>unknown command “%1”</translation>
    </message>
    <message>
        <source>die Option %1 gibt es bei %2 nicht</source>
        <translation>%2 has no option %1</translation>
    </message>
    <message>
        <source>%1 braucht einen Wert: %1 %2</source>
        <translation>%1 needs a value: %1 %2</translation>
    </message>
    <message>
        <source>%1 nimmt keinen Wert</source>
        <translation>%1 takes no value</translation>
    </message>
    <message>
        <source>%1 braucht %2 %3</source>
        <translation>%1 needs %2 %3</translation>
    </message>
    <message>
        <source>keine Datei angegeben</source>
        <translation>no file given</translation>
    </message>
    <message>
        <source>eine Angabe zu viel: %1</source>
        <translation>one argument too many: %1</translation>
    </message>
    <message>
        <source>%1 nimmt struktogramm oder flussdiagramm</source>
        <translation>%1 takes struktogramm or flussdiagramm</translation>
    </message>
    <message>
        <source>%1 nimmt nur fixed</source>
        <translation>%1 takes only fixed</translation>
    </message>
    <message>
        <source>%1 nimmt X,Y: zwei ganze Zahlen</source>
        <translation>%1 takes X,Y: two whole numbers</translation>
    </message>
    <message>
        <source>%1 nimmt eine Zahl von 0.1 bis 64 (mit Punkt)</source>
        <translation>%1 takes a number from 0.1 to 64 (with a point)</translation>
    </message>
    <message>
        <source>%1 nimmt eine ganze Zahl ab 0</source>
        <translation>%1 takes a whole number from 0</translation>
    </message>
    <message>
        <source>%1 nimmt pascal, freepascal, python, java, c, cpp, csharp oder javascript</source>
        <translation>%1 takes pascal, freepascal, python, java, c, cpp, csharp or javascript</translation>
    </message>
    <message>
        <source>kein Pfad: „%1“</source>
        <translation>not a path: “%1”</translation>
    </message>
    <message>
        <source>%1 schreibt .png, .svg oder .pdf</source>
        <translation>%1 writes .png, .svg or .pdf</translation>
    </message>
    <message>
        <source>%1 nimmt eine ganze Zahl von 1 bis %2</source>
        <translation>%1 takes a whole number from 1 to %2</translation>
    </message>
    <message>
        <source>%1 gibt es nur für ein PNG (ZIEL.png)</source>
        <translation>%1 is only for a PNG (TARGET.png)</translation>
    </message>
    <message>
        <source>%1 %2: dort ist kein Element</source>
        <translation>%1 %2: there is no element there</translation>
    </message>
    <message>
        <source>%1 %2: dort ist kein Block</source>
        <translation>%1 %2: there is no block there</translation>
    </message>
    <message>
        <source>echte Schriften gibt es nur mit Qt; ohne geht %1</source>
        <translation>real fonts need Qt; without it, use %1</translation>
    </message>
    <message>
        <source>%1 gibt es nur mit Qt</source>
        <translation>%1 needs Qt</translation>
    </message>
    <message>
        <source>Laufzeitfehler in %1: %2</source>
        <translation>Runtime error in %1: %2</translation>
    </message>
    <message>
        <source>Schrittgrenze erreicht</source>
        <translation>Step limit reached</translation>
    </message>
    <message>
        <source>Aufruf: </source>
        <translation>Usage: </translation>
    </message>
    <message>
        <source>Befehle:</source>
        <translation>Commands:</translation>
    </message>
    <message>
        <source>Optionen:</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>DATEI.str</source>
        <translation>FILE.str</translation>
    </message>
    <message>
        <source>DATEI.pas</source>
        <translation>FILE.pas</translation>
    </message>
    <message>
        <source>BEFEHL</source>
        <translation>COMMAND</translation>
    </message>
    <message>
        <source>ZIEL</source>
        <translation>TARGET</translation>
    </message>
    <message>
        <source>SPRACHE</source>
        <translation>LANGUAGE</translation>
    </message>
    <message>
        <source>ZIEL.str</source>
        <translation>TARGET.str</translation>
    </message>
    <message>
        <source>ZIEL.png|ZIEL.svg|ZIEL.pdf</source>
        <translation>TARGET.png|TARGET.svg|TARGET.pdf</translation>
    </message>
    <message>
        <source>ANSICHT</source>
        <translation>VIEW</translation>
    </message>
    <message>
        <source>PFAD</source>
        <translation>PATH</translation>
    </message>
    <message>
        <source>X,Y</source>
        <translation>X,Y</translation>
    </message>
    <message>
        <source>F</source>
        <translation>F</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>ZIEL.csv</source>
        <translation>TARGET.csv</translation>
    </message>
    <message>
        <source>ZEILEN</source>
        <translation>ROWS</translation>
    </message>
    <message>
        <source>--OPTION=WERT gilt wie --OPTION WERT.
-- beendet die Optionen: danach darf ein Dateiname mit - beginnen.</source>
        <translation>--OPTION=VALUE is the same as --OPTION VALUE.
-- ends the options: a file name after it may begin with -.</translation>
    </message>
    <message>
        <source>PFAD: / das ganze Programm, /K das K-te Element eines Rumpfs,
      /b1 /b2 der Zweigblock einer Entscheidung oder Schleife
      (/2/b1/1: das erste Element im Ja-Block des zweiten Elements)</source>
        <translation>PATH: / the whole program, /K the K-th element of a body,
      /b1 /b2 the branch block of a decision or loop
      (/2/b1/1: the first element in the yes block of the second element)</translation>
    </message>
    <message>
        <source>velmora-cli BEFEHL --help zeigt die Optionen eines Befehls.</source>
        <translation>velmora-cli COMMAND --help shows the options of a command.</translation>
    </message>
    <message>
        <source>gibt den Baum der Strukturdatei aus, ein Element je Zeile</source>
        <translation>writes the tree of the structure file, one element a line</translation>
    </message>
    <message>
        <source>schreibt das Programm in einer Sprache, ohne --language den Pascal-Text</source>
        <translation>writes the program in a language, without --language the Pascal text</translation>
    </message>
    <message>
        <source>baut das Programm aus Pascal-Text, wie „Aus Zwischenablage einfügen“</source>
        <translation>builds the program from Pascal text, as “Paste from Clipboard” does</translation>
    </message>
    <message>
        <source>zeichnet das Diagramm als Bild, wie das Fenster es zeigt, auf Weiß</source>
        <translation>draws the diagram as a picture, as the window shows it, on white</translation>
    </message>
    <message>
        <source>gibt die Zeichenbefehle einer Bemalung des Diagrammfensters aus</source>
        <translation>writes the drawing calls of one painting of the diagram window</translation>
    </message>
    <message>
        <source>gibt das Element aus, das der Treffertest an der Stelle X,Y findet</source>
        <translation>writes the element the hit test finds at the point X,Y</translation>
    </message>
    <message>
        <source>führt das Programm aus, mit der Standardeingabe und -ausgabe</source>
        <translation>runs the program, with standard input and output</translation>
    </message>
    <message>
        <source>zeigt diese Hilfe, mit BEFEHL die des Befehls</source>
        <translation>shows this help, with COMMAND that of the command</translation>
    </message>
    <message>
        <source>die Datei, die geschrieben wird (ohne -o: die Standardausgabe)</source>
        <translation>the file that is written (without -o: standard output)</translation>
    </message>
    <message>
        <source>die Strukturdatei, die geschrieben wird (ohne -o: der Baum auf die Standardausgabe)</source>
        <translation>the structure file that is written (without -o: the tree on standard output)</translation>
    </message>
    <message>
        <source>das Bild; sein Format folgt der Endung, gleich ob groß oder klein geschrieben</source>
        <translation>the picture; its format follows the extension, in capitals or not</translation>
    </message>
    <message>
        <source>struktogramm oder flussdiagramm (die Vorgabe, wie das Fenster beim Start)</source>
        <translation>struktogramm or flussdiagramm (the default, as the window at start)</translation>
    </message>
    <message>
        <source>das Fenster zeigt diesen Block statt des ganzen Programms</source>
        <translation>the window shows this block instead of the whole program</translation>
    </message>
    <message>
        <source>führt nur diesen Block aus</source>
        <translation>runs only this block</translation>
    </message>
    <message>
        <source>misst jeden Text mit festen Maßen (7 × 13 Pixel je Byte, beim Drucken 10 × 20)</source>
        <translation>measures every text with fixed metrics (7 × 13 pixels a byte, 10 × 20 when printing)</translation>
    </message>
    <message>
        <source>dieses Element ist ausgewählt</source>
        <translation>this element is selected</translation>
    </message>
    <message>
        <source>dieser Block ist verkleinert; mehrmals möglich</source>
        <translation>this block is collapsed; may be repeated</translation>
    </message>
    <message>
        <source>auf dieses Element wird gerade abgelegt</source>
        <translation>this element is the drop target</translation>
    </message>
    <message>
        <source>abgelegt wird in den Block hinein</source>
        <translation>the drop goes into the block</translation>
    </message>
    <message>
        <source>die Bemalung von „Drucken“ statt des Bildschirms</source>
        <translation>the painting of “Print” instead of the screen’s</translation>
    </message>
    <message>
        <source>die Stelle im Diagramm: der Mauspunkt plus die Bildlaufpositionen</source>
        <translation>the point in the diagram: the mouse point plus the scroll positions</translation>
    </message>
    <message>
        <source>das Bild F-mal so groß wie das Fenster (0.1 bis 64, 2 für dichte Bildschirme)</source>
        <translation>the picture F times the size of the window (0.1 to 64, 2 for dense screens)</translation>
    </message>
    <message>
        <source>ohne weißen Hintergrund (PNG mit Alphakanal, SVG)</source>
        <translation>without a white background (PNG with alpha channel, SVG)</translation>
    </message>
    <message>
        <source>ein PNG mit mehr Zeilen in Teilen zu höchstens ZEILEN Zeilen: ZIEL-1.png, ZIEL-2.png, …</source>
        <translation>a PNG of more rows in parts of at most ROWS rows: TARGET-1.png, TARGET-2.png, …</translation>
    </message>
    <message>
        <source>hält mit „Schrittgrenze erreicht“ an, wenn N Elemente gelaufen sind</source>
        <translation>stops with “Step limit reached” once N elements have run</translation>
    </message>
    <message>
        <source>pascal (die Vorgabe: wie „Exportieren“), freepascal, python, java, c, cpp, csharp oder javascript: ein ganzes Programm in der Sprache</source>
        <translation>pascal (the default: as “Export”), freepascal, python, java, c, cpp, csharp or javascript: a whole program in the language</translation>
    </message>
    <message>
        <source>schreibt den Pfad jedes Elements, das beginnt, auf die Standardfehlerausgabe</source>
        <translation>writes the path of every element as it starts to standard error</translation>
    </message>
    <message>
        <source>schreibt den Schreibtischtest (jeder Schritt mit dem Wert jeder Variablen danach) als CSV-Datei</source>
        <translation>writes the desk check (every step with the value of every variable after it) as a CSV file</translation>
    </message>
    <message>
        <source>%1 %2: das ist die Datei des Programms</source>
        <translation>%1 %2: that is the file of the program itself</translation>
    </message>
    <message>
        <source>zeichnet mit den Sinnbildern nach DIN 66001 / DIN 66261 (wie „Ansicht“ → „Sinnbilder nach DIN“)</source>
        <translation>draws with the symbols of DIN 66001 / DIN 66261 (as “View” → “DIN Symbols”)</translation>
    </message>
</context>
<context>
    <name>document</name>
    <message>
        <source>Wiederholen solange (Test danach)</source>
        <translation>Repeat While (Test After)</translation>
    </message>
    <message>
        <source>Wiederholen bis (Test danach)</source>
        <translation>Repeat Until (Test After)</translation>
    </message>
    <message>
        <source>Hier kann nichts eingefügt werden: die Struktur wäre dann tiefer als %1 Ebenen verschachtelt.</source>
        <translation>Nothing can be inserted here: the structure would then be nested deeper than %1 levels.</translation>
    </message>
    <message>
        <source>Anweisung</source>
        <translation>Statement</translation>
    </message>
    <message>
        <source>Gib eine neue Anweisung ein:</source>
        <translation>Enter a new statement:</translation>
    </message>
    <message>
        <source>If-Anweisung</source>
        <translation>If Statement</translation>
    </message>
    <message>
        <source>Gib eine neue Bedingung ein:</source>
        <translation>Enter a new condition:</translation>
    </message>
    <message>
        <source>Schleife</source>
        <translation>Loop</translation>
    </message>
    <message>
        <source>Anweisungsblock</source>
        <translation>Statement Block</translation>
    </message>
    <message>
        <source>Gib eine neue Bezeichnung ein:</source>
        <translation>Enter a new name:</translation>
    </message>
    <message>
        <source>Nur Anweisungen können genauer spezifiziert werden</source>
        <translation>Only statements can be refined</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>Block</translation>
    </message>
    <message>
        <source>Entscheidung</source>
        <translation>Decision</translation>
    </message>
    <message>
        <source>Schleife (Test vorher)</source>
        <translation>Loop (Test First)</translation>
    </message>
    <message>
        <source>Zählschleife</source>
        <translation>Counting Loop</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Ja-Zweig</source>
        <translation>Yes branch</translation>
    </message>
    <message>
        <source>Nein-Zweig</source>
        <translation>No branch</translation>
    </message>
    <message>
        <source>Rumpf</source>
        <translation>Body</translation>
    </message>
    <message>
        <source>Das Element kann nicht hierher verschoben werden: die Struktur wäre dann tiefer als %1 Ebenen verschachtelt.</source>
        <translation>The element cannot be moved here: the structure would then be nested deeper than %1 levels.</translation>
    </message>
    <message>
        <source>Unbenannt</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>Änderungen am Dokument „%1“ speichern?</source>
        <translation>Save the changes to the document “%1”?</translation>
    </message>
    <message>
        <source>Die Datei „%1“ wurde seit dem Laden oder Speichern von einem anderen Programm geändert. Soll sie trotzdem überschrieben werden?</source>
        <translation>The file “%1” was changed by another program since it was loaded or saved. Overwrite it all the same?</translation>
    </message>
    <message>
        <source>Die Datei „%1“, zu der das wiederhergestellte Dokument gehört, gibt es nicht mehr: sie wurde gelöscht oder verschoben. Soll das Dokument trotzdem dort gespeichert werden?</source>
        <translation>The file “%1” that the recovered document belongs to no longer exists: it was deleted or moved. Save the document there all the same?</translation>
    </message>
    <message>
        <source>Es wurde ein nicht gespeichertes Dokument gefunden (Stand: %1). Wiederherstellen?</source>
        <translation>An unsaved document was found (as of %1). Recover it?</translation>
    </message>
    <message>
        <source>Die Wiederherstellungskopie %1 kann nicht gelesen werden: %2</source>
        <translation>The recovery copy %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>Gib die Werte des Falls ein (z. B. 1, 2 oder &apos;a&apos;..&apos;z&apos;):</source>
        <translation>Enter the values of the case (e.g. 1, 2 or &apos;a&apos;..&apos;z&apos;):</translation>
    </message>
    <message>
        <source>Mehrfachauswahl</source>
        <translation>Multiple Choice</translation>
    </message>
</context>
<context>
    <name>export</name>
    <message>
        <source>Das Programm ist zu tief geschachtelt</source>
        <translation>The program is nested too deeply</translation>
    </message>
    <message>
        <source>In diese Sprache übersetzt diese Version noch nicht</source>
        <translation>This version does not translate into this language yet</translation>
    </message>
    <message>
        <source>Dieser Text kann nicht übersetzt werden: %1 (Spalte %2)</source>
        <translation>This text cannot be translated: %1 (column %2)</translation>
    </message>
    <message>
        <source>Die Variable %1 bekommt Werte verschiedener Art: %2 und %3</source>
        <translation>The variable %1 gets values of different kinds: %2 and %3</translation>
    </message>
    <message>
        <source>%1 ist an einer Stelle ein Feld, an einer anderen ein einzelner Wert</source>
        <translation>%1 is an array in one place and a single value in another</translation>
    </message>
    <message>
        <source>Das Feld %1 wird mit einem und mit zwei Indizes benutzt</source>
        <translation>The array %1 is used with one and with two indices</translation>
    </message>
    <message>
        <source>Der Index des Feldes %1 ist an einer Stelle eine ganze Zahl, an einer anderen eine Zeichenkette</source>
        <translation>The index of the array %1 is a whole number in one place and a string in another</translation>
    </message>
    <message>
        <source>Die Variable %1 bekommt nirgends einen Wert</source>
        <translation>The variable %1 never gets a value</translation>
    </message>
    <message>
        <source>%1 ist ein Wahrheitswert, eine Eingabe liefert aber nur Zahlen und Zeichenketten</source>
        <translation>%1 is a truth value, but input gives only numbers and strings</translation>
    </message>
    <message>
        <source>Die Variable %1 hält mal ganze, mal reelle Zahlen und wird ohne Nachkommastellen ausgegeben: %2 schriebe beide gleich (für eine reelle Variable z. B. 0.0 statt 0 zuweisen)</source>
        <translation>The variable %1 holds whole numbers at times and real numbers at others and is written without decimals: %2 would write both alike (for a real variable assign e.g. 0.0 instead of 0)</translation>
    </message>
    <message>
        <source>Die Variable %1 hält mal ganze, mal reelle Zahlen, hier wird aber eine ganze Zahl verlangt: %2 kann beides nicht in einer Variablen halten</source>
        <translation>The variable %1 holds whole numbers at times and real numbers at others, but a whole number is needed here: %2 cannot hold both in one variable</translation>
    </message>
    <message>
        <source>Das Feld %1 wird hier als einzelner Wert benutzt</source>
        <translation>The array %1 is used as a single value here</translation>
    </message>
    <message>
        <source>Nicht nach %1 übersetzbar, %2: %3</source>
        <translation>Cannot be translated into %1, %2: %3</translation>
    </message>
    <message>
        <source>%1 ist ein Feld: das schreibt diese Version nur in den anderen Sprachen, nicht in C</source>
        <translation>%1 is an array: this version writes arrays in the other languages only, not in C</translation>
    </message>
</context>
<context>
    <name>model</name>
    <message>
        <source>Stream-Lesefehler</source>
        <translation>Stream read error</translation>
    </message>
    <message>
        <source>Stream-Schreibfehler</source>
        <translation>Stream write error</translation>
    </message>
    <message>
        <source>Datei %1 kann nicht geöffnet werden</source>
        <translation>File %1 cannot be opened</translation>
    </message>
    <message>
        <source>Datei %1 kann nicht erstellt werden</source>
        <translation>File %1 cannot be created</translation>
    </message>
    <message>
        <source>ein Ordner, keine Datei</source>
        <translation>a folder, not a file</translation>
    </message>
    <message>
        <source>eine benannte Pipe (FIFO), keine Datei</source>
        <translation>a named pipe (FIFO), not a file</translation>
    </message>
    <message>
        <source>ein Gerät, keine Datei</source>
        <translation>a device, not a file</translation>
    </message>
    <message>
        <source>ein Socket, keine Datei</source>
        <translation>a socket, not a file</translation>
    </message>
    <message>
        <source>kein Platz mehr auf dem Datenträger</source>
        <translation>no space left on the device</translation>
    </message>
    <message>
        <source>das Speicherkontingent ist aufgebraucht</source>
        <translation>the disk quota is used up</translation>
    </message>
    <message>
        <source>keine Berechtigung</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>der Datenträger ist schreibgeschützt</source>
        <translation>the device is read-only</translation>
    </message>
    <message>
        <source>Ein-/Ausgabefehler des Datenträgers</source>
        <translation>input/output error of the device</translation>
    </message>
    <message>
        <source>die Datei wird zu groß</source>
        <translation>the file grows too large</translation>
    </message>
    <message>
        <source>der Ordner existiert nicht</source>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <source>ein Teil des Pfads ist kein Ordner</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>der Name ist zu lang</source>
        <translation>the name is too long</translation>
    </message>
    <message>
        <source>zu viele symbolische Verknüpfungen</source>
        <translation>too many symbolic links</translation>
    </message>
    <message>
        <source>zu viele offene Dateien</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <source>nicht genügend Arbeitsspeicher</source>
        <translation>not enough memory</translation>
    </message>
    <message>
        <source>Nicht genügend Arbeitsspeicher</source>
        <translation>Not enough memory</translation>
    </message>
    <message>
        <source>Der Text &quot;%1&quot; enthält ein Steuerzeichen (0x00 oder 0x01), das eine Strukturdatei nicht speichern kann</source>
        <translation>The text &quot;%1&quot; holds a control character (0x00 or 0x01) that a structure file cannot store</translation>
    </message>
    <message>
        <source>Die Struktur ist zu tief verschachtelt: mehr als %1 Ebenen</source>
        <translation>The structure is nested too deeply: more than %1 levels</translation>
    </message>
    <message>
        <source>Die Strukturdatei ist beschädigt: die Mehrfachauswahl „%1“ hat weniger als zwei Fälle</source>
        <translation>The structure file is damaged: the multiple choice “%1” has fewer than two cases</translation>
    </message>
    <message>
        <source>Die Strukturdatei ist beschädigt: die Mehrfachauswahl „%1“ hat nach ihrem Fall „sonst“ noch einen Fall</source>
        <translation>The structure file is damaged: the multiple choice “%1” has another case after its case “sonst”</translation>
    </message>
    <message>
        <source>Die Strukturdatei ist beschädigt: die Mehrfachauswahl „%1“ hat ein unbekanntes Zeichen, wo ein Fall beginnen sollte</source>
        <translation>The structure file is damaged: the multiple choice “%1” has an unknown character where a case should begin</translation>
    </message>
    <message>
        <source>Die Strukturdatei ist beschädigt: die Mehrfachauswahl „%1“</source>
        <translation>The structure file is damaged: the multiple choice “%1”</translation>
    </message>
</context>
<context>
    <name>render</name>
    <message>
        <source>Seite %1 von %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>ja</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>nein</source>
        <translation>no</translation>
    </message>
</context>
<context>
    <name>run</name>
    <message>
        <source>Zahl</source>
        <translation>number</translation>
    </message>
    <message>
        <source>„%1“</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>ganze Zahl</source>
        <translation>whole number</translation>
    </message>
    <message>
        <source>Zeichenkette</source>
        <translation>string</translation>
    </message>
    <message>
        <source>Zeichen</source>
        <translation>character</translation>
    </message>
    <message>
        <source>ganze Zahl oder Zeichen</source>
        <translation>whole number or character</translation>
    </message>
    <message>
        <source>0 oder 1 Argument</source>
        <translation>0 or 1 argument</translation>
    </message>
    <message>
        <source>keine Argumente</source>
        <translation>no arguments</translation>
    </message>
    <message>
        <source>1 Argument</source>
        <translation>1 argument</translation>
    </message>
    <message>
        <source>2 Argumente</source>
        <translation>2 arguments</translation>
    </message>
    <message>
        <source>3 Argumente</source>
        <translation>3 arguments</translation>
    </message>
    <message>
        <source>Wahrheitswert</source>
        <translation>truth value</translation>
    </message>
    <message>
        <source>ganze Zahl oder Zeichenkette als Index</source>
        <translation>whole number or string as index</translation>
    </message>
    <message>
        <source>Feld oder Zeichenkette</source>
        <translation>array or string</translation>
    </message>
    <message>
        <source>Zahl, Zeichenkette oder Wahrheitswert</source>
        <translation>number, string or truth value</translation>
    </message>
    <message>
        <source>ganze Zahl, Zeichen oder Wahrheitswert</source>
        <translation>whole number, character or truth value</translation>
    </message>
    <message>
        <source>Werte lassen sich nur ändern, während das Programm angehalten ist</source>
        <translation>Values can only be changed while the program is paused</translation>
    </message>
    <message>
        <source>Ein Feld wird über seine Elemente geändert</source>
        <translation>An array is changed through its elements</translation>
    </message>
    <message>
        <source>Es läuft kein Programm</source>
        <translation>No program is running</translation>
    </message>
    <message>
        <source>Schritt</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Element</source>
        <translation>Element</translation>
    </message>
    <message>
        <source>Division durch 0</source>
        <translation>Division by 0</translation>
    </message>
    <message>
        <source>Überlauf</source>
        <translation>Overflow</translation>
    </message>
    <message>
        <source>Die Eingabe ist zu Ende: es gibt keine Zeile mehr zu lesen</source>
        <translation>The input has ended: there is no line left to read</translation>
    </message>
    <message>
        <source>Typfehler: ein Feld kann kein Element eines Felds sein</source>
        <translation>Type error: an array cannot be an element of an array</translation>
    </message>
    <message>
        <source>Ausdruck erwartet</source>
        <translation>Expression expected</translation>
    </message>
    <message>
        <source>Anweisung erwartet</source>
        <translation>Statement expected</translation>
    </message>
    <message>
        <source>Variablenname erwartet</source>
        <translation>Variable name expected</translation>
    </message>
    <message>
        <source>Zählvariable erwartet</source>
        <translation>Counting variable expected</translation>
    </message>
    <message>
        <source>Die Zeichenkette ist nicht abgeschlossen</source>
        <translation>The string is not closed</translation>
    </message>
    <message>
        <source>Der Kommentar ist nicht abgeschlossen</source>
        <translation>The comment is not closed</translation>
    </message>
    <message>
        <source>Zeichencode über 255</source>
        <translation>Character code above 255</translation>
    </message>
    <message>
        <source>Höchstens zwei Indizes</source>
        <translation>At most two indices</translation>
    </message>
    <message>
        <source>Zwei Vergleiche hintereinander: Vergleiche in Klammern setzen, z. B. (a &gt; 0) and (b &gt; 0)</source>
        <translation>Two comparisons in a row: put comparisons in parentheses, e.g. (a &gt; 0) and (b &gt; 0)</translation>
    </message>
    <message>
        <source>Der Ausdruck ist zu tief verschachtelt</source>
        <translation>The expression is nested too deeply</translation>
    </message>
    <message>
        <source>ohne Wert</source>
        <translation>no value</translation>
    </message>
    <message>
        <source>reelle Zahl</source>
        <translation>real number</translation>
    </message>
    <message>
        <source>Feld</source>
        <translation>array</translation>
    </message>
    <message>
        <source>Diese Anweisung kann nicht ausgeführt werden: %1 (Spalte %2)</source>
        <translation>This statement cannot be run: %1 (column %2)</translation>
    </message>
    <message>
        <source>Dieser Ausdruck kann nicht berechnet werden: %1 (Spalte %2)</source>
        <translation>This expression cannot be computed: %1 (column %2)</translation>
    </message>
    <message>
        <source>Die Variable %1 hat noch keinen Wert</source>
        <translation>The variable %1 has no value yet</translation>
    </message>
    <message>
        <source>Typfehler: %1 erwartet, nicht %2</source>
        <translation>Type error: %1 expected, not %2</translation>
    </message>
    <message>
        <source>Typfehler: %1 %2 %3</source>
        <translation>Type error: %1 %2 %3</translation>
    </message>
    <message>
        <source>Typfehler: %1 %2</source>
        <translation>Type error: %1 %2</translation>
    </message>
    <message>
        <source>Der Index %1 liegt außerhalb der Zeichenkette (Länge %2)</source>
        <translation>The index %1 lies outside the string (length %2)</translation>
    </message>
    <message>
        <source>Der Zeichencode %1 liegt nicht zwischen 0 und 255</source>
        <translation>The character code %1 is not between 0 and 255</translation>
    </message>
    <message>
        <source>%1 ist für %2 nicht definiert</source>
        <translation>%1 is not defined for %2</translation>
    </message>
    <message>
        <source>%1 ist keine ganze Zahl</source>
        <translation>%1 is not a whole number</translation>
    </message>
    <message>
        <source>Die Breite %1 ist zu groß (höchstens %2)</source>
        <translation>The width %1 is too large (at most %2)</translation>
    </message>
    <message>
        <source>Die Zeichenkette wird zu lang (mehr als %1 Zeichen)</source>
        <translation>The string grows too long (more than %1 characters)</translation>
    </message>
    <message>
        <source>Die Eingabezeile ist zu lang (mehr als %1 Zeichen)</source>
        <translation>The input line is too long (more than %1 characters)</translation>
    </message>
    <message>
        <source>Das Programm braucht zu viel Speicher (mehr als %1 MB)</source>
        <translation>The program needs too much memory (more than %1 MB)</translation>
    </message>
    <message>
        <source>„%1“ erwartet</source>
        <translation>“%1” expected</translation>
    </message>
    <message>
        <source>Unbekanntes Zeichen #%1</source>
        <translation>Unknown character #%1</translation>
    </message>
    <message>
        <source>Unbekanntes Zeichen %1</source>
        <translation>Unknown character %1</translation>
    </message>
    <message>
        <source>Unbekannte Funktion %1</source>
        <translation>Unknown function %1</translation>
    </message>
    <message>
        <source>%1 braucht %2</source>
        <translation>%1 needs %2</translation>
    </message>
    <message>
        <source>%1 ist eine Funktion, keine Variable</source>
        <translation>%1 is a function, not a variable</translation>
    </message>
    <message>
        <source>Unerwartetes %1</source>
        <translation>Unexpected %1</translation>
    </message>
    <message>
        <source>Konstante erwartet (eine Zahl, ein Zeichen wie &apos;a&apos; oder true, false)</source>
        <translation>Constant expected (a number, a character such as &apos;a&apos;, or true, false)</translation>
    </message>
    <message>
        <source>ganze Zahl, Zeichen oder Wahrheitswert erwartet, nicht %1</source>
        <translation>whole number, character or truth value expected, not %1</translation>
    </message>
    <message>
        <source>Der Bereich ist leer: sein Anfang liegt hinter seinem Ende</source>
        <translation>The range is empty: its beginning lies after its end</translation>
    </message>
    <message>
        <source>%1 passt nicht zur Auswahl (%2)</source>
        <translation>%1 does not fit the selector (%2)</translation>
    </message>
    <message>
        <source>%1 passt nicht zu den anderen Fällen (%2)</source>
        <translation>%1 does not fit the other cases (%2)</translation>
    </message>
</context>
<context>
    <name>velmora::EditorKinds</name>
    <message>
        <source>&amp;Anweisung einfügen</source>
        <translation>Insert &amp;Statement</translation>
    </message>
    <message>
        <source>&amp;Anweisung</source>
        <translation>&amp;Statement</translation>
    </message>
    <message>
        <source>Anweisung</source>
        <translation>Statement</translation>
    </message>
    <message>
        <source>E&amp;ntscheidung einfügen</source>
        <translation>Insert D&amp;ecision</translation>
    </message>
    <message>
        <source>&amp;Entscheidung</source>
        <translation>&amp;Decision</translation>
    </message>
    <message>
        <source>Entscheidung</source>
        <translation>Decision</translation>
    </message>
    <message>
        <source>Schleife (Test &amp;vorher)</source>
        <translation>&amp;Loop (Test First)</translation>
    </message>
    <message>
        <source>Schleife (Test vorher)</source>
        <translation>Loop (Test First)</translation>
    </message>
    <message>
        <source>&amp;Zählschleife einfügen</source>
        <translation>Insert Countin&amp;g Loop</translation>
    </message>
    <message>
        <source>&amp;Zählschleife</source>
        <translation>&amp;Counting Loop</translation>
    </message>
    <message>
        <source>Zählschleife</source>
        <translation>Counting Loop</translation>
    </message>
    <message>
        <source>Wiederholen so&amp;lange (Test danach)</source>
        <translation>Repeat &amp;While (Test After)</translation>
    </message>
    <message>
        <source>Wiederholen b&amp;is (Test danach)</source>
        <translation>Repeat Until (Test &amp;After)</translation>
    </message>
    <message>
        <source>Wiederholen bis (Test danach)</source>
        <translation>Repeat Until (Test After)</translation>
    </message>
    <message>
        <source>&amp;Mehrfachauswahl einfügen</source>
        <translation>Insert &amp;Multiple Choice</translation>
    </message>
    <message>
        <source>&amp;Mehrfachauswahl</source>
        <translation>&amp;Multiple Choice</translation>
    </message>
    <message>
        <source>Mehrfachauswahl</source>
        <translation>Multiple Choice</translation>
    </message>
</context>
<context>
    <name>velmora::FileFilters</name>
    <message>
        <source>Struktogramme (*.str)|*.str|Alle Dateien|*.*</source>
        <translation>Structograms (*.str)|*.str|All files|*.*</translation>
    </message>
    <message>
        <source>Quellcode (*.pas)|*.pas|Alle Dateien|*.*</source>
        <translation>Source code (*.pas)|*.pas|All files|*.*</translation>
    </message>
    <message>
        <source>PNG-Bild (*.png)|*.png|SVG-Grafik (*.svg)|*.svg|PDF-Dokument (*.pdf)|*.pdf</source>
        <translation>PNG picture (*.png)|*.png|SVG graphic (*.svg)|*.svg|PDF document (*.pdf)|*.pdf</translation>
    </message>
</context>
<context>
    <name>velmora::PrintMode</name>
    <message>
        <source>In Originalgröße auf mehrere Seiten</source>
        <translation>Actual size on several pages</translation>
    </message>
    <message>
        <source>Auf eine Seite verkleinern</source>
        <translation>Shrink to one page</translation>
    </message>
</context>
<context>
    <name>velmora::SavePicture</name>
    <message>
        <source>Das Bild kann nicht erstellt werden</source>
        <translation>The picture cannot be made</translation>
    </message>
    <message>
        <source>Unbenannt</source>
        <translation>Untitled</translation>
    </message>
</context>
<context>
    <name>velmora::TCaseDialog</name>
    <message>
        <source>&amp;Auswahl (der Wert, nach dem gewählt wird):</source>
        <translation>&amp;Value to choose by (the selector):</translation>
    </message>
    <message>
        <source>&amp;Fälle (Werte und Bereiche durch Kommas getrennt, z. B. 1, 2 oder &apos;a&apos;..&apos;z&apos;):</source>
        <translation>&amp;Cases (values and ranges separated by commas, e.g. 1, 2 or &apos;a&apos;..&apos;z&apos;):</translation>
    </message>
    <message>
        <source>Fall &amp;hinzufügen</source>
        <translation>&amp;Add Case</translation>
    </message>
    <message>
        <source>Fall &amp;entfernen</source>
        <translation>&amp;Remove Case</translation>
    </message>
    <message>
        <source>Nach &amp;oben</source>
        <translation>Move &amp;Up</translation>
    </message>
    <message>
        <source>Nach &amp;unten</source>
        <translation>Move &amp;Down</translation>
    </message>
    <message>
        <source>mit dem Fall „&amp;sonst“ (wenn kein anderer passt)</source>
        <translation>with the case “&amp;sonst” (otherwise: when no other fits)</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>velmora::TDeskCheckModel</name>
    <message>
        <source>Schritt</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Element</source>
        <translation>Element</translation>
    </message>
</context>
<context>
    <name>velmora::TDeskCheckPanel</name>
    <message>
        <source>Arbeitsblatt (ohne Werte)</source>
        <translation>Worksheet (without values)</translation>
    </message>
    <message>
        <source>Drucken und Bilder: die Werte bleiben leer, zum Ausfüllen</source>
        <translation>Printing and pictures: the values stay empty, to be filled in</translation>
    </message>
    <message>
        <source>Kopieren</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Als CSV speichern …</source>
        <translation>Save as CSV …</translation>
    </message>
    <message>
        <source>Drucken …</source>
        <translation>Print …</translation>
    </message>
    <message>
        <source>Als Bild speichern …</source>
        <translation>Save as Picture …</translation>
    </message>
    <message>
        <source>Aufgezeichnet sind die letzten Schritte: die ersten %1 sind verworfen, so weit geht „Schritt zurück“ nicht.</source>
        <translation>The last steps are recorded: the first %1 were dropped, “Step Back” does not go that far.</translation>
    </message>
    <message>
        <source>Schreibtischtest</source>
        <translation>Desk Check</translation>
    </message>
</context>
<context>
    <name>velmora::TForm1</name>
    <message>
        <source>Text bearbeiten</source>
        <translation>Edit text</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Auswählen</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Diagramm</source>
        <translation>Diagram</translation>
    </message>
    <message>
        <source>Diagramm: %1</source>
        <translation>Diagram: %1</translation>
    </message>
    <message>
        <source>hier einfügen</source>
        <translation>insert here</translation>
    </message>
    <message>
        <source>Nicht ausgeführt</source>
        <translation>Not run</translation>
    </message>
    <message>
        <source>1-mal ausgeführt</source>
        <translation>Run once</translation>
    </message>
    <message>
        <source>%1-mal ausgeführt</source>
        <translation>Run %1 times</translation>
    </message>
    <message>
        <source>Komplettes Programm</source>
        <translation>Whole Program</translation>
    </message>
    <message>
        <source>&amp;Einfügen</source>
        <translation>&amp;Insert</translation>
    </message>
    <message>
        <source>&amp;Text bearbeiten</source>
        <translation>Edit &amp;Text</translation>
    </message>
    <message>
        <source>&amp;Genauer bestimmen</source>
        <translation>&amp;Refine</translation>
    </message>
    <message>
        <source>&amp;Löschen</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Aus&amp;schneiden</source>
        <translation>C&amp;ut</translation>
    </message>
    <message>
        <source>Element k&amp;opieren</source>
        <translation>&amp;Copy Element</translation>
    </message>
    <message>
        <source>Element einf&amp;ügen</source>
        <translation>&amp;Paste Element</translation>
    </message>
    <message>
        <source>Anzeige ver&amp;kleinern/vergrößern</source>
        <translation>Collapse/E&amp;xpand</translation>
    </message>
    <message>
        <source>In neuem &amp;Fenster anzeigen</source>
        <translation>Show in New &amp;Window</translation>
    </message>
</context>
<context>
    <name>velmora::TForm2</name>
    <message>
        <source>Nach &amp;oben verschieben</source>
        <translation>Move &amp;Up</translation>
    </message>
    <message>
        <source>Nach &amp;unten verschieben</source>
        <translation>Move &amp;Down</translation>
    </message>
    <message>
        <source>Aus dem Block &amp;heraus</source>
        <translation>Move &amp;Out of the Block</translation>
    </message>
    <message>
        <source>In den Block &amp;davor</source>
        <translation>Move into the Block &amp;Before</translation>
    </message>
    <message>
        <source>&amp;Hoher Kontrast</source>
        <translation>&amp;High Contrast</translation>
    </message>
    <message>
        <source>&amp;Fenster</source>
        <translation>&amp;Window</translation>
    </message>
    <message>
        <source>Überlappend</source>
        <translation>Cascade</translation>
    </message>
    <message>
        <source>Nebeneinander</source>
        <translation>Side by Side</translation>
    </message>
    <message>
        <source>Untereinander</source>
        <translation>One Below Another</translation>
    </message>
    <message>
        <source>Nächstes Fenster</source>
        <translation>Next Window</translation>
    </message>
    <message>
        <source>Vorheriges Fenster</source>
        <translation>Previous Window</translation>
    </message>
    <message>
        <source>Fenster schließen</source>
        <translation>Close Window</translation>
    </message>
    <message>
        <source>&amp;Hilfe</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Anleitung</source>
        <translation>&amp;Manual</translation>
    </message>
    <message>
        <source>Über &amp;Velmora</source>
        <translation>&amp;About Velmora</translation>
    </message>
    <message>
        <source>Über Velmora</source>
        <translation>About Velmora</translation>
    </message>
    <message>
        <source>(ohne Titel)</source>
        <translation>(untitled)</translation>
    </message>
    <message>
        <source>Der Drucker kann nicht benutzt werden</source>
        <translation>The printer cannot be used</translation>
    </message>
    <message>
        <source>&amp;Datei</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Neu</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Flussdiagramm &amp;laden</source>
        <translation>&amp;Load Flowchart</translation>
    </message>
    <message>
        <source>Flussdiagramm &amp;speichern</source>
        <translation>&amp;Save Flowchart</translation>
    </message>
    <message>
        <source>Speichern &amp;unter …</source>
        <translation>Save &amp;As …</translation>
    </message>
    <message>
        <source>&amp;Zuletzt geöffnet</source>
        <translation>&amp;Recent Files</translation>
    </message>
    <message>
        <source>In Zwischenablage &amp;kopieren</source>
        <translation>&amp;Copy to Clipboard</translation>
    </message>
    <message>
        <source>Aus Zwischenablage &amp;einfügen</source>
        <translation>&amp;Paste from Clipboard</translation>
    </message>
    <message>
        <source>E&amp;xportieren</source>
        <translation>E&amp;xport</translation>
    </message>
    <message>
        <source>Als B&amp;ild speichern …</source>
        <translation>Save as P&amp;icture …</translation>
    </message>
    <message>
        <source>&amp;Drucken</source>
        <translation>Prin&amp;t</translation>
    </message>
    <message>
        <source>Druck&amp;vorschau …</source>
        <translation>Print Pre&amp;view …</translation>
    </message>
    <message>
        <source>Programm &amp;beenden</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>&amp;Bearbeiten</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Rückgängig</source>
        <translation>U&amp;ndo</translation>
    </message>
    <message>
        <source>&amp;Wiederholen</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>Aus&amp;schneiden</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>Element &amp;kopieren</source>
        <translation>&amp;Copy Element</translation>
    </message>
    <message>
        <source>&amp;Einfügen</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>Als &amp;Bild kopieren</source>
        <translation>Copy as P&amp;icture</translation>
    </message>
    <message>
        <source>&amp;Ansicht</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Block vergrößern/verkleinern</source>
        <translation>&amp;Collapse/Expand Block</translation>
    </message>
    <message>
        <source>Block in neuem &amp;Fenster anzeigen</source>
        <translation>Show Block in New &amp;Window</translation>
    </message>
    <message>
        <source>&amp;Vergrößern</source>
        <translation>Zoom &amp;In</translation>
    </message>
    <message>
        <source>Ver&amp;kleinern</source>
        <translation>Zoom &amp;Out</translation>
    </message>
    <message>
        <source>&amp;Originalgröße</source>
        <translation>&amp;Actual Size</translation>
    </message>
    <message>
        <source>&amp;Struktogramm</source>
        <translation>&amp;Structogram</translation>
    </message>
    <message>
        <source>F&amp;lussdiagramm</source>
        <translation>&amp;Flowchart</translation>
    </message>
    <message>
        <source>Der eingefügte Text enthält Zeichen, die nicht gespeichert werden können; sie wurden durch &quot;?&quot; ersetzt: %1</source>
        <translation>The pasted text holds characters that cannot be saved; they were replaced by &quot;?&quot;: %1</translation>
    </message>
    <message>
        <source>Werkzeuge</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>S&amp;prache</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>&amp;Quelltext</source>
        <translation>So&amp;urce Code</translation>
    </message>
    <message>
        <source>Quelltext</source>
        <translation>Source Code</translation>
    </message>
    <message>
        <source>Sinnbilder nach &amp;DIN</source>
        <translation>&amp;DIN Symbols</translation>
    </message>
</context>
<context>
    <name>velmora::TForm3</name>
    <message>
        <source>Zählschleife</source>
        <translation>Counting Loop</translation>
    </message>
    <message>
        <source>Zählvariable</source>
        <translation>Counting variable</translation>
    </message>
    <message>
        <source>von</source>
        <translation>from</translation>
    </message>
    <message>
        <source>bis</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Anfangswert</source>
        <translation>First value</translation>
    </message>
    <message>
        <source>Endwert</source>
        <translation>Last value</translation>
    </message>
</context>
<context>
    <name>velmora::THelpWindow</name>
    <message>
        <source>Die Anleitung fehlt.</source>
        <translation>The manual is missing.</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Velmora %1&lt;/h3&gt;&lt;p&gt;Ein Editor für den Ablauf kleiner Programme: als Struktogramm oder als Flussdiagramm zeichnen, Schritt für Schritt ausführen, als Pascal-Quelltext exportieren, als Bild speichern und drucken.&lt;/p&gt;&lt;p&gt;Die Anleitung steht unter „Hilfe“ → „Anleitung“ (F1).&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Velmora %1&lt;/h3&gt;&lt;p&gt;An editor for the control flow of small programs: draw it as a structogram or as a flowchart, run it step by step, export it as Pascal source, save it as a picture and print it.&lt;/p&gt;&lt;p&gt;The manual is under “Help” → “Manual” (F1).&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Velmora – Anleitung</source>
        <translation>Velmora – Manual</translation>
    </message>
</context>
<context>
    <name>velmora::TInputPrompt</name>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>velmora::TOutputPanel</name>
    <message>
        <source>Eingabe:</source>
        <translation>Input:</translation>
    </message>
    <message>
        <source>Ausgabe</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Eingabe für %1:</source>
        <translation>Input for %1:</translation>
    </message>
    <message>
        <source>Eingabe (1 Zeile wartet):</source>
        <translation>Input (1 line waiting):</translation>
    </message>
    <message>
        <source>Eingabe (%1 Zeilen warten):</source>
        <translation>Input (%1 lines waiting):</translation>
    </message>
</context>
<context>
    <name>velmora::TPictureChoiceDialog</name>
    <message>
        <source>&amp;100 % – wie auf dem Bildschirm</source>
        <translation>&amp;100 % – as on the screen</translation>
    </message>
    <message>
        <source>&amp;200 % – für Bildschirme mit doppelter Dichte</source>
        <translation>&amp;200 % – for screens of double density</translation>
    </message>
    <message>
        <source>&amp;300 dpi – für eine gedruckte Seite</source>
        <translation>&amp;300 dpi – for a printed page</translation>
    </message>
    <message>
        <source>&amp;ohne Hilfslinien (gepunktete Blockrahmen, Tönung)</source>
        <translation>&amp;without editing aids (dotted block frames, tint)</translation>
    </message>
    <message>
        <source>Als Bild speichern</source>
        <translation>Save as Picture</translation>
    </message>
    <message>
        <source>Größe</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>in hohem &amp;Kontrast (dicke Linien, größere Schrift)</source>
        <translation>in high &amp;contrast (thick lines, larger text)</translation>
    </message>
</context>
<context>
    <name>velmora::TPrintPreview</name>
    <message>
        <source>Druckvorschau</source>
        <translation>Print Preview</translation>
    </message>
</context>
<context>
    <name>velmora::TRunControl</name>
    <message>
        <source>Schritt zurück</source>
        <translation>Step Back</translation>
    </message>
    <message>
        <source>Zurück bis zum Haltepunkt</source>
        <translation>Back to the Breakpoint</translation>
    </message>
    <message>
        <source>Ausführungen zählen</source>
        <translation>Count Runs</translation>
    </message>
    <message>
        <source>Schreibtischtest</source>
        <translation>Desk Check</translation>
    </message>
    <message>
        <source>Geschwindigkeit</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>langsam</source>
        <translation>slow</translation>
    </message>
    <message>
        <source>schnell</source>
        <translation>fast</translation>
    </message>
    <message>
        <source> – weiter zurück ist nichts aufgezeichnet</source>
        <translation> – nothing further back is recorded</translation>
    </message>
    <message>
        <source>Es lassen sich höchstens %1 Zeilen auf einmal kopieren: bitte weniger auswählen.</source>
        <translation>At most %1 rows can be copied at once: please select fewer.</translation>
    </message>
    <message>
        <source>CSV-Datei (*.csv)|*.csv</source>
        <translation>CSV file (*.csv)|*.csv</translation>
    </message>
    <message>
        <source>Schreibtischtest.csv</source>
        <translation>DeskCheck.csv</translation>
    </message>
    <message>
        <source>Es lassen sich höchstens %1 Zeilen drucken: bitte weniger auswählen.</source>
        <translation>At most %1 rows can be printed: please select fewer.</translation>
    </message>
    <message>
        <source>Der Drucker kann nicht drucken.</source>
        <translation>The printer cannot print.</translation>
    </message>
    <message>
        <source>Ein Bild nimmt höchstens %1 Zeilen auf: bitte weniger auswählen.</source>
        <translation>A picture takes at most %1 rows: please select fewer.</translation>
    </message>
    <message>
        <source>PNG-Bild (*.png)|*.png|SVG-Bild (*.svg)|*.svg</source>
        <translation>PNG picture (*.png)|*.png|SVG picture (*.svg)|*.svg</translation>
    </message>
    <message>
        <source>Schreibtischtest.png</source>
        <translation>DeskCheck.png</translation>
    </message>
    <message>
        <source>Ausführen</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>Das Programm läuft noch. Soll es beendet werden, damit das Diagramm geändert werden kann?</source>
        <translation>The program is still running. End it, so that the diagram can be changed?</translation>
    </message>
    <message>
        <source>Variablen</source>
        <translation>Variables</translation>
    </message>
    <message>
        <source>Ausgabe</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Starten/Fortsetzen</source>
        <translation>Start/Continue</translation>
    </message>
    <message>
        <source>Haltepunkt an/aus</source>
        <translation>Breakpoint On/Off</translation>
    </message>
    <message>
        <source>Texte prüfen</source>
        <translation>Check Texts</translation>
    </message>
    <message>
        <source>Das Programm läuft …</source>
        <translation>The program is running …</translation>
    </message>
    <message>
        <source>Bereit: der erste Schritt ist markiert</source>
        <translation>Ready: the first step is marked</translation>
    </message>
    <message>
        <source>Angehalten</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>Angehalten am Haltepunkt</source>
        <translation>Paused at the breakpoint</translation>
    </message>
    <message>
        <source>Das Programm wartet auf eine Eingabe</source>
        <translation>The program waits for input</translation>
    </message>
    <message>
        <source>Das Programm ist zu Ende</source>
        <translation>The program has ended</translation>
    </message>
    <message>
        <source>Beendet</source>
        <translation>Ended</translation>
    </message>
    <message>
        <source>Laufzeitfehler in „%1“: %2</source>
        <translation>Runtime error in “%1”: %2</translation>
    </message>
    <message>
        <source>Laufzeitfehler: %1</source>
        <translation>Runtime error: %1</translation>
    </message>
    <message>
        <source>Beendet, weil das Diagramm geändert wurde</source>
        <translation>Ended because the diagram was changed</translation>
    </message>
    <message>
        <source>Einzelschritt</source>
        <translation>Single Step</translation>
    </message>
    <message>
        <source>Anhalten</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>End</translation>
    </message>
</context>
<context>
    <name>velmora::TSourcePanel</name>
    <message>
        <source>Sprache</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Pascal-Programm</source>
        <translation>Pascal program</translation>
    </message>
    <message>
        <source>Quelltext</source>
        <translation>Source Code</translation>
    </message>
    <message>
        <source>Element „%1“: </source>
        <translation>Element “%1”: </translation>
    </message>
    <message>
        <source>Das Programm kann nicht nach %1 übersetzt werden.

%2%3</source>
        <translation>The program cannot be translated into %1.

%2%3</translation>
    </message>
</context>
<context>
    <name>velmora::TVariablesPanel</name>
    <message>
        <source>Variablen</source>
        <translation>Variables</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Art</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Wert</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Ausdruck</source>
        <translation>Expression</translation>
    </message>
    <message>
        <source>Ausdruck beobachten, z. B. a + b</source>
        <translation>Watch an expression, e.g. a + b</translation>
    </message>
    <message>
        <source>Beobachtete Ausdrücke</source>
        <translation>Watched expressions</translation>
    </message>
    <message>
        <source>Ausdruck beobachten</source>
        <translation>Watch an expression</translation>
    </message>
</context>
<context>
    <name>velmora::UnstorableText</name>
    <message>
        <source>Diese Zeichen können nicht gespeichert werden: %1</source>
        <translation>These characters cannot be saved: %1</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CalibrationRun</name>
    <message>
        <source>the serial link was busy with another exchange</source>
        <translation>die serielle Verbindung war mit einem anderen Austausch belegt</translation>
    </message>
    <message>
        <source>could not write to the scale on %1 (%2)</source>
        <translation>konnte nicht an die Waage an %1 senden (%2)</translation>
    </message>
    <message>
        <source>the connection to the scale on %1 was lost (%2)</source>
        <translation>die Verbindung zur Waage an %1 ist abgebrochen (%2)</translation>
    </message>
    <message>
        <source>the scale refused the calibration command</source>
        <translation>die Waage hat den Kalibrierbefehl abgelehnt</translation>
    </message>
    <message>
        <source>no answer from the scale</source>
        <translation>keine Antwort von der Waage</translation>
    </message>
    <message>
        <source>no answer from the scale to the status request</source>
        <translation>keine Antwort der Waage auf die Statusabfrage</translation>
    </message>
    <message>
        <source>Calibration Status:  Scale is preparing for remote calibration.</source>
        <translation>Kalibrierstatus:  Die Waage bereitet sich auf die Fernkalibrierung vor.</translation>
    </message>
    <message>
        <source>Calibration Status:  Scale is now ready to get weight of the object.</source>
        <translation>Kalibrierstatus:  Die Waage ist jetzt bereit, das Gewicht des Gegenstands zu erfassen.</translation>
    </message>
    <message>
        <source>Calibration Status:  Calibrating scale...</source>
        <translation>Kalibrierstatus:  Waage wird kalibriert...</translation>
    </message>
    <message>
        <source>Calibration Status:  Successful calibration!</source>
        <translation>Kalibrierstatus:  Kalibrierung erfolgreich!</translation>
    </message>
    <message>
        <source>Calibration Status: Waiting for information from scale.</source>
        <translation>Kalibrierstatus: Warten auf Daten von der Waage.</translation>
    </message>
    <message>
        <source>Successful Calibration</source>
        <translation>Kalibrierung erfolgreich</translation>
    </message>
    <message>
        <source>You have successfully calibrated your scale using gravity factor adjustment!</source>
        <translation>Sie haben Ihre Waage erfolgreich über die Erdbeschleunigung kalibriert!</translation>
    </message>
    <message>
        <source>You have successfully calibrated your scale using weights!<byte value="xd"/>
You may now remove the weights on the scale.</source>
        <translation>Sie haben Ihre Waage erfolgreich mit Gewichten kalibriert!<byte value="xd"/>
Sie können die Gewichte jetzt von der Waage nehmen.</translation>
    </message>
    <message>
        <source>Prepare Weights</source>
        <translation>Gewichte bereitlegen</translation>
    </message>
    <message>
        <source>Prepare objects to be used as weights. Then Click Okay when ready.</source>
        <translation>Legen Sie die Gegenstände bereit, die als Gewichte dienen. Klicken Sie dann auf OK.</translation>
    </message>
    <message>
        <source>Place Weight</source>
        <translation>Gewicht auflegen</translation>
    </message>
    <message>
        <source>Place weight on scale. Then click Okay to continue.</source>
        <translation>Legen Sie das Gewicht auf die Waage. Klicken Sie dann auf OK, um fortzufahren.</translation>
    </message>
    <message>
        <source>A communication error with your scale was encountered. Please make sure that your scale is connected to your computer and that it is turned on.</source>
        <translation>Bei der Kommunikation mit Ihrer Waage ist ein Fehler aufgetreten. Bitte prüfen Sie, ob die Waage mit Ihrem Computer verbunden und eingeschaltet ist.</translation>
    </message>
</context>
<context>
    <name>Certificate</name>
    <message>
        <source>Gravity factor</source>
        <translation>Erdbeschleunigung</translation>
    </message>
    <message>
        <source>Weights</source>
        <translation>Gewichte</translation>
    </message>
    <message>
        <source>quorrin-cli (terminal), version %1</source>
        <translation>quorrin-cli (Terminal), Version %1</translation>
    </message>
    <message>
        <source>Quorrin wizard, version %1</source>
        <translation>Quorrin-Assistent, Version %1</translation>
    </message>
    <message>
        <source>failed: %1</source>
        <translation>fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>success</source>
        <translation>erfolgreich</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>fehlgeschlagen</translation>
    </message>
    <message>
        <source>abandoned</source>
        <translation>abgebrochen</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>unterbrochen</translation>
    </message>
    <message>
        <source>running</source>
        <translation>läuft</translation>
    </message>
    <message>
        <source>Calibration Record %1</source>
        <translation>Kalibrierprotokoll %1</translation>
    </message>
    <message>
        <source>%1: cannot write the PDF</source>
        <translation>%1: PDF kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Calibration Record</source>
        <translation>Kalibrierprotokoll</translation>
    </message>
    <message>
        <source>Electronic postal scale calibrated with Quorrin</source>
        <translation>Elektronische Briefwaage, kalibriert mit Quorrin</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>No. %1</source>
        <translation>Nr. %1</translation>
    </message>
    <message>
        <source>not kept in a calibration journal</source>
        <translation>nicht in einem Kalibrierjournal geführt</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>Model row</source>
        <translation>Modellzeile</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Verfahren</translation>
    </message>
    <message>
        <source>Gravity</source>
        <translation>Erdbeschleunigung</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>Gewicht</translation>
    </message>
    <message>
        <source>Place</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>Beginn</translation>
    </message>
    <message>
        <source>Ended</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>Frames exchanged with the scale</source>
        <translation>Mit der Waage ausgetauschte Telegramme</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Frame sent (hex)</source>
        <translation>Gesendetes Telegramm (hex)</translation>
    </message>
    <message>
        <source>Reply</source>
        <translation>Antwort</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>... and %1 more frames, listed in the calibration journal.</source>
        <translation>... und %1 weitere Telegramme, aufgeführt im Kalibrierjournal.</translation>
    </message>
    <message>
        <source>Technician&apos;s signature</source>
        <translation>Unterschrift des Technikers</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>usage: quorrin [OPTIONS]
Calibrates an electronic postal scale over its RS-232 cable.

  --server URL        gravity list service (QUORRIN_SERVER_URL)
                      default %1
  --probe-url URL     address for the Internet check at start (QUORRIN_PROBE_URL)
                      default %2
  --port PATH         serial device to try instead of the machine&apos;s ports; repeatable
                      (QUORRIN_PORTS, &apos;:&apos;-separated)
  --http-timeout S    time limit of one exchange with the service, seconds (default 30)
  --journal PATH      calibration journal, or &apos;off&apos; (QUORRIN_JOURNAL)
                      default %4
  --language CODE     language of the texts: %3 (default: the system&apos;s)
  --help, --version

QUORRIN_QUERY_KEY sets the query key; it is never taken from the command line.

</source>
        <translation>Aufruf: quorrin [OPTIONEN]
Kalibriert eine elektronische Briefwaage über ihr RS-232-Kabel.

  --server URL        Dienst der Erdbeschleunigungsliste (QUORRIN_SERVER_URL)
                      Vorgabe %1
  --probe-url URL     Adresse für die Internetprüfung beim Start (QUORRIN_PROBE_URL)
                      Vorgabe %2
  --port PFAD         statt der Schnittstellen des Rechners zu prüfendes serielles Gerät;
                      mehrfach möglich (QUORRIN_PORTS, durch &apos;:&apos; getrennt)
  --http-timeout S    Zeitlimit eines Austauschs mit dem Dienst, Sekunden (Vorgabe 30)
  --journal PFAD      Kalibrierjournal oder &apos;off&apos; (QUORRIN_JOURNAL)
                      Vorgabe %4
  --language CODE     Sprache der Texte: %3 (Vorgabe: die des Systems)
  --help, --version

QUORRIN_QUERY_KEY setzt den Abfrageschlüssel; er wird nie von der Befehlszeile übernommen.

</translation>
    </message>
    <message>
        <source>Quorrin Version %1</source>
        <translation>Quorrin Version %1</translation>
    </message>
</context>
<context>
    <name>GravityList</name>
    <message>
        <source>Error: %1</source>
        <translation>Fehler: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be sent to the gravity list: the character &quot;%2&quot; is not in its character set (Windows-1252). Please write it without that character.</source>
        <translation>„%1“ kann nicht an die Erdbeschleunigungsliste gesendet werden: Das Zeichen „%2“ ist nicht in ihrem Zeichensatz (Windows-1252). Bitte schreiben Sie es ohne dieses Zeichen.</translation>
    </message>
    <message>
        <source>Type mismatch</source>
        <translation>Typen unverträglich</translation>
    </message>
</context>
<context>
    <name>Journal</name>
    <message>
        <source>typed</source>
        <translation>eingegeben</translation>
    </message>
    <message>
        <source>computed from latitude and height</source>
        <translation>aus Breite und Höhe berechnet</translation>
    </message>
    <message>
        <source>from the list</source>
        <translation>aus der Liste</translation>
    </message>
    <message>
        <source>%1 (from the list)</source>
        <translation>%1 (aus der Liste)</translation>
    </message>
</context>
<context>
    <name>JournalRecorder</name>
    <message>
        <source>This calibration could not be recorded in the calibration journal (%1: %2). The calibration itself is not affected.</source>
        <translation>Diese Kalibrierung konnte nicht im Kalibrierjournal vermerkt werden (%1: %2). Die Kalibrierung selbst ist davon nicht betroffen.</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>unknown language &apos;%1&apos;; the languages are %2</source>
        <translation>unbekannte Sprache &apos;%1&apos;; verfügbar sind %2</translation>
    </message>
</context>
<context>
    <name>Options</name>
    <message>
        <source>unknown option %1</source>
        <translation>unbekannte Option %1</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>unerwartetes Argument &apos;%1&apos;</translation>
    </message>
    <message>
        <source>unknown option --%1</source>
        <translation>unbekannte Option --%1</translation>
    </message>
    <message>
        <source>--%1 takes no value</source>
        <translation>--%1 nimmt keinen Wert an</translation>
    </message>
    <message>
        <source>--%1 needs a value</source>
        <translation>--%1 braucht einen Wert</translation>
    </message>
    <message>
        <source>--%1 given twice</source>
        <translation>--%1 doppelt angegeben</translation>
    </message>
</context>
<context>
    <name>PortDiscovery</name>
    <message>
        <source>the serial link was busy with another exchange</source>
        <translation>die serielle Verbindung war mit einem anderen Austausch belegt</translation>
    </message>
    <message>
        <source>%1: the scale&apos;s answer was incomplete (%2 bytes of %3).</source>
        <translation>%1: Die Antwort der Waage war unvollständig (%2 von %3 Bytes).</translation>
    </message>
    <message>
        <source>Trying %1 (%2 of %3)...</source>
        <translation>Versuche %1 (%2 von %3)...</translation>
    </message>
    <message>
        <source>No serial ports were found on this computer. Connect the scale&apos;s cable, or name its device with --port (for example --port %1).</source>
        <translation>Auf diesem Computer wurden keine seriellen Schnittstellen gefunden. Schließen Sie das Kabel der Waage an oder geben Sie ihr Gerät mit --port an (zum Beispiel --port %1).</translation>
    </message>
    <message>
        <source>%1: permission denied. The port belongs to the group %2: add your user to it (sudo usermod -aG %2 $USER), then log out and in again.</source>
        <translation>%1: Zugriff verweigert. Die Schnittstelle gehört der Gruppe %2: Fügen Sie Ihren Benutzer hinzu (sudo usermod -aG %2 $USER), melden Sie sich dann ab und wieder an.</translation>
    </message>
    <message>
        <source>%1: permission denied. Add your user to the group that owns the port (usually dialout: sudo usermod -aG dialout $USER), then log out and in again.</source>
        <translation>%1: Zugriff verweigert. Fügen Sie Ihren Benutzer der Gruppe hinzu, der die Schnittstelle gehört (meist dialout: sudo usermod -aG dialout $USER), melden Sie sich dann ab und wieder an.</translation>
    </message>
    <message>
        <source>%1: in use by another program. Close that program and try again.</source>
        <translation>%1: wird von einem anderen Programm verwendet. Schließen Sie dieses Programm und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>%1: no such device. Check that the cable or adapter is plugged in.</source>
        <translation>%1: Gerät nicht vorhanden. Prüfen Sie, ob Kabel oder Adapter eingesteckt sind.</translation>
    </message>
    <message>
        <source>%1: not a serial port (%2).</source>
        <translation>%1: keine serielle Schnittstelle (%2).</translation>
    </message>
    <message>
        <source>%1: no answer.</source>
        <translation>%1: keine Antwort.</translation>
    </message>
    <message>
        <source>%1 (not a valid serial number).</source>
        <translation>%1 (keine gültige Seriennummer).</translation>
    </message>
</context>
<context>
    <name>QtDialogService</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Query</name>
    <message>
        <source>Another exchange with the server is still in progress.</source>
        <translation>Ein anderer Austausch mit dem Server läuft noch.</translation>
    </message>
    <message>
        <source>The server did not answer within %1 seconds.</source>
        <translation>Der Server hat nicht innerhalb von %1 Sekunden geantwortet.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is larger than %1 bytes.</source>
        <translation>Die Antwort des Servers ist größer als %1 Bytes.</translation>
    </message>
    <message>
        <source>The server&apos;s answer broke off after %1 of %2 bytes.</source>
        <translation>Die Antwort des Servers brach nach %1 von %2 Bytes ab.</translation>
    </message>
    <message>
        <source>The statement contains the character &quot;%1&quot;, which cannot be sent to the server.</source>
        <translation>Die Anweisung enthält das Zeichen „%1“, das nicht an den Server gesendet werden kann.</translation>
    </message>
    <message>
        <source>No query key is set.</source>
        <translation>Es ist kein Abfrageschlüssel gesetzt.</translation>
    </message>
    <message>
        <source>No response from server</source>
        <translation>Keine Antwort vom Server</translation>
    </message>
    <message>
        <source>Overflow</source>
        <translation>Überlauf</translation>
    </message>
</context>
<context>
    <name>SerialLink</name>
    <message>
        <source>the port is not open</source>
        <translation>die Schnittstelle ist nicht geöffnet</translation>
    </message>
    <message>
        <source>the request did not leave the computer</source>
        <translation>die Anfrage hat den Computer nicht verlassen</translation>
    </message>
    <message>
        <source>the port is already open</source>
        <translation>die Schnittstelle ist bereits geöffnet</translation>
    </message>
    <message>
        <source>no such device</source>
        <translation>Gerät nicht vorhanden</translation>
    </message>
    <message>
        <source>in use by another program</source>
        <translation>von einem anderen Programm belegt</translation>
    </message>
    <message>
        <source>the port closed while writing</source>
        <translation>die Schnittstelle wurde beim Schreiben geschlossen</translation>
    </message>
    <message>
        <source>the device hung up</source>
        <translation>das Gerät hat die Verbindung getrennt</translation>
    </message>
    <message>
        <source>system error %1</source>
        <translation>Systemfehler %1</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>--%1: not an http URL: %2</source>
        <translation>--%1: keine http-URL: %2</translation>
    </message>
    <message>
        <source>--port: a device path is needed, for example %1</source>
        <translation>--port: ein Gerätepfad wird benötigt, zum Beispiel %1</translation>
    </message>
    <message>
        <source>--http-timeout: seconds from 0 to 3600 expected, not &apos;%1&apos;</source>
        <translation>--http-timeout: Sekunden von 0 bis 3600 erwartet, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--journal: a file path or &apos;off&apos; is needed</source>
        <translation>--journal: ein Dateipfad oder &apos;off&apos; wird benötigt</translation>
    </message>
    <message>
        <source>unknown option --%1</source>
        <translation>unbekannte Option --%1</translation>
    </message>
    <message>
        <source>QUORRIN_SERVER_URL: not an http URL: %1</source>
        <translation>QUORRIN_SERVER_URL: keine http-URL: %1</translation>
    </message>
    <message>
        <source>QUORRIN_PROBE_URL: not an http URL: %1</source>
        <translation>QUORRIN_PROBE_URL: keine http-URL: %1</translation>
    </message>
    <message>
        <source>QUORRIN_QUERY_KEY is set but empty</source>
        <translation>QUORRIN_QUERY_KEY ist gesetzt, aber leer</translation>
    </message>
    <message>
        <source>QUORRIN_JOURNAL is set but empty</source>
        <translation>QUORRIN_JOURNAL ist gesetzt, aber leer</translation>
    </message>
</context>
<context>
    <name>SettingsFiles</name>
    <message>
        <source>%1: malformed section heading %2</source>
        <translation>%1: fehlerhafte Abschnittsüberschrift %2</translation>
    </message>
    <message>
        <source>%1: unknown section %2 (the settings go under [General])</source>
        <translation>%1: unbekannter Abschnitt %2 (die Einstellungen gehören unter [General])</translation>
    </message>
    <message>
        <source>%1: &apos;setting=value&apos; expected, not &apos;%2&apos;</source>
        <translation>%1: &apos;Einstellung=Wert&apos; erwartet, nicht &apos;%2&apos;</translation>
    </message>
    <message>
        <source>%1: %2: settings go under a [General] heading</source>
        <translation>%1: %2: Einstellungen gehören unter eine Überschrift [General]</translation>
    </message>
    <message>
        <source>%1: %2: unbalanced quotes</source>
        <translation>%1: %2: Anführungszeichen nicht paarig</translation>
    </message>
    <message>
        <source>a comma-separated list of device paths expected, not &apos;%1&apos;</source>
        <translation>eine durch Kommas getrennte Liste von Gerätepfaden erwartet, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>is empty</source>
        <translation>ist leer</translation>
    </message>
    <message>
        <source>unknown setting</source>
        <translation>unbekannte Einstellung</translation>
    </message>
    <message>
        <source>Settings files: %1, then %2
([General] section; keys are the long options without dashes, and query-key);
the command line and the environment take precedence over them.
</source>
        <translation>Einstellungsdateien: %1, dann %2
(Abschnitt [General]; Schlüssel sind die langen Optionen ohne Bindestriche sowie query-key);
Befehlszeile und Umgebung haben Vorrang vor ihnen.
</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Quorrin cannot start: a settings file is not valid.

%1</source>
        <translation>Quorrin kann nicht starten: Eine Einstellungsdatei ist ungültig.

%1</translation>
    </message>
    <message>
        <source>quorrin: %1
Try &apos;quorrin --help&apos;.
</source>
        <translation>quorrin: %1
Siehe &apos;quorrin --help&apos;.
</translation>
    </message>
    <message>
        <source>quorrin: no display found (DISPLAY and WAYLAND_DISPLAY are not set), so the wizard cannot open its windows.
Start it from a desktop session, or use quorrin-cli in a terminal.
</source>
        <translation>quorrin: keine Anzeige gefunden (DISPLAY und WAYLAND_DISPLAY sind nicht gesetzt), daher kann der Assistent seine Fenster nicht öffnen.
Starten Sie ihn aus einer Desktop-Sitzung oder verwenden Sie quorrin-cli in einem Terminal.
</translation>
    </message>
</context>
<context>
    <name>quorrin-cli</name>
    <message>
        <source>usage: quorrin-cli gravity countries | locations COUNTRY | lookup LOCATION [--country C] |
       add --location L --country C --value V | compute --latitude DEG --height M
       [--server URL] [--http-timeout S]
</source>
        <translation>Aufruf: quorrin-cli gravity countries | locations LAND | lookup ORT [--country L] |
       add --location O --country L --value W | compute --latitude GRAD --height M
       [--server URL] [--http-timeout S]
</translation>
    </message>
    <message>
        <source>degrees (north positive)</source>
        <translation>Grad (Nord positiv)</translation>
    </message>
    <message>
        <source>metres</source>
        <translation>Metern</translation>
    </message>
    <message>
        <source>compute needs --latitude DEG and --height M</source>
        <translation>compute braucht --latitude GRAD und --height M</translation>
    </message>
    <message>
        <source>--%1 needs a number in %2, not &apos;%3&apos;</source>
        <translation>--%1 braucht eine Zahl in %2, mit Punkt als Dezimalzeichen, nicht &apos;%3&apos;</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is in the gravity list for several countries; say which with --country COUNTRY</source>
        <translation>&apos;%1&apos; steht für mehrere Länder in der Erdbeschleunigungsliste; geben Sie das Land mit --country LAND an</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is in the gravity list for several countries (%2); say which with --country COUNTRY</source>
        <translation>&apos;%1&apos; steht für mehrere Länder in der Erdbeschleunigungsliste (%2); geben Sie das Land mit --country LAND an</translation>
    </message>
    <message>
        <source>a subcommand is needed</source>
        <translation>ein Unterbefehl wird benötigt</translation>
    </message>
    <message>
        <source>compute takes only --latitude and --height</source>
        <translation>compute nimmt nur --latitude und --height an</translation>
    </message>
    <message>
        <source>countries takes no argument</source>
        <translation>countries nimmt kein Argument an</translation>
    </message>
    <message>
        <source>%1 takes one name (quote it when it has spaces)</source>
        <translation>%1 nimmt einen Namen an (in Anführungszeichen, wenn er Leerzeichen enthält)</translation>
    </message>
    <message>
        <source>the gravity list has no value for &apos;%1&apos; in &apos;%2&apos;</source>
        <translation>die Erdbeschleunigungsliste hat keinen Wert für &apos;%1&apos; in &apos;%2&apos;</translation>
    </message>
    <message>
        <source>the gravity list has no value for &apos;%1&apos;</source>
        <translation>die Erdbeschleunigungsliste hat keinen Wert für &apos;%1&apos;</translation>
    </message>
    <message>
        <source>add takes only --location, --country and --value</source>
        <translation>add nimmt nur --location, --country und --value an</translation>
    </message>
    <message>
        <source>add needs --%1</source>
        <translation>add braucht --%1</translation>
    </message>
    <message>
        <source>unknown subcommand &apos;%1&apos;</source>
        <translation>unbekannter Unterbefehl &apos;%1&apos;</translation>
    </message>
    <message>
        <source>  gravity countries                 the countries of the gravity list
  gravity locations COUNTRY         the locations listed for COUNTRY
  gravity lookup LOCATION [--country C]
                                    the gravity value of LOCATION (in C) in m/s2
  gravity add --location L --country C --value V
                                    add a location (V from 9.7 to 9.91 m/s2)
  gravity compute --latitude DEG --height M
                                    normal gravity at a latitude (north positive)
                                    and height above sea level (WELMEC formula)
      options: --server URL (the list service), --http-timeout S</source>
        <translation>  gravity countries                 die Länder der Erdbeschleunigungsliste
  gravity locations LAND            die für LAND aufgeführten Orte
  gravity lookup ORT [--country L]
                                    die Erdbeschleunigung von ORT (in L) in m/s2
  gravity add --location O --country L --value W
                                    einen Ort hinzufügen (W von 9.7 bis 9.91 m/s2, mit Punkt)
  gravity compute --latitude GRAD --height M
                                    Normalschwere bei einer geografischen Breite (Nord positiv)
                                    und Höhe über dem Meeresspiegel (WELMEC-Formel)
      Optionen: --server URL (der Listendienst), --http-timeout S</translation>
    </message>
    <message>
        <source>the calibration journal is off</source>
        <translation>das Kalibrierjournal ist abgeschaltet</translation>
    </message>
    <message>
        <source>calibration journal %1</source>
        <translation>Kalibrierjournal %1</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>Beginn</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>Seriennr.</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Verfahren</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Place</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>unerwartetes Argument &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--format must be table, csv or json</source>
        <translation>--format muss table, csv oder json sein</translation>
    </message>
    <message>
        <source>--since needs a date (2026-12-01) or a date and time (2026-12-01T08:00), not &apos;%1&apos;</source>
        <translation>--since braucht ein Datum (2026-12-01) oder Datum und Uhrzeit (2026-12-01T08:00), nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>calibration journal %1: %2</source>
        <translation>Kalibrierjournal %1: %2</translation>
    </message>
    <message>
        <source>No calibrations recorded.</source>
        <translation>Keine Kalibrierungen verzeichnet.</translation>
    </message>
    <message>
        <source>certificate needs a record number and --out FILE.pdf</source>
        <translation>certificate braucht eine Protokollnummer und --out DATEI.pdf</translation>
    </message>
    <message>
        <source>--page-size must be A4 or Letter</source>
        <translation>--page-size muss A4 oder Letter sein</translation>
    </message>
    <message>
        <source>no calibration record %1</source>
        <translation>kein Kalibrierprotokoll %1</translation>
    </message>
    <message>
        <source>  history [--serial N] [--since DATE] [--format table|csv|json] [--journal PATH]
                                    the calibrations recorded in the journal, newest first</source>
        <translation>  history [--serial N] [--since DATUM] [--format table|csv|json] [--journal PFAD]
                                    die im Journal verzeichneten Kalibrierungen, neueste zuerst</translation>
    </message>
    <message>
        <source>  certificate ID --out FILE.pdf [--page-size A4|Letter] [--journal PATH]
                                    a one-page PDF of calibration record ID</source>
        <translation>  certificate NR --out DATEI.pdf [--page-size A4|Letter] [--journal PFAD]
                                    eine PDF-Seite mit dem Kalibrierprotokoll NR</translation>
    </message>
    <message>
        <source>usage: quorrin-cli COMMAND [OPTIONS]

commands:
</source>
        <translation>Aufruf: quorrin-cli BEFEHL [OPTIONEN]

Befehle:
</translation>
    </message>
    <message>
        <source>--language CODE: the language of the texts, %1 (default: the system&apos;s)
</source>
        <translation>--language CODE: die Sprache der Texte, %1 (Vorgabe: die des Systems)
</translation>
    </message>
    <message>
        <source>quorrin-cli Version %1</source>
        <translation>quorrin-cli Version %1</translation>
    </message>
    <message>
        <source>quorrin-cli: unknown command &apos;%1&apos;</source>
        <translation>quorrin-cli: unbekannter Befehl &apos;%1&apos;</translation>
    </message>
    <message>
        <source>The scale did not finish the calibration within %1 seconds (--max-wait); the run was stopped.</source>
        <translation>Die Waage hat die Kalibrierung nicht innerhalb von %1 Sekunden abgeschlossen (--max-wait); der Vorgang wurde abgebrochen.</translation>
    </message>
    <message>
        <source>No serial ports were found on this computer.</source>
        <translation>Auf diesem Computer wurden keine seriellen Schnittstellen gefunden.</translation>
    </message>
    <message>
        <source>Scale&apos;s Serial Number:  %1</source>
        <translation>Seriennummer der Waage:  %1</translation>
    </message>
    <message>
        <source>Device: %1</source>
        <translation>Gerät: %1</translation>
    </message>
    <message>
        <source>--max-wait needs a number of seconds above 0, not &apos;%1&apos;</source>
        <translation>--max-wait braucht eine Sekundenzahl über 0, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>calibrate needs one of --weight GRAMS or --gravity VALUE</source>
        <translation>calibrate braucht entweder --weight GRAMM oder --gravity WERT</translation>
    </message>
    <message>
        <source>--model must be one of: %1</source>
        <translation>--model muss eines der folgenden sein: %1</translation>
    </message>
    <message>
        <source>--weight needs whole grams, not &apos;%1&apos;</source>
        <translation>--weight braucht ganze Gramm, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--gravity needs a number in m/s2, not &apos;%1&apos;</source>
        <translation>--gravity braucht eine Zahl in m/s2 (mit Punkt als Dezimalzeichen, z. B. 9.81), nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Scale&apos;s Serial Number:  %1 (%2)</source>
        <translation>Seriennummer der Waage:  %1 (%2)</translation>
    </message>
    <message>
        <source>no result within --max-wait</source>
        <translation>kein Ergebnis innerhalb von --max-wait</translation>
    </message>
    <message>
        <source>Calibration record %1 (quorrin-cli certificate %1 --out FILE.pdf)</source>
        <translation>Kalibrierprotokoll %1 (quorrin-cli certificate %1 --out DATEI.pdf)</translation>
    </message>
    <message>
        <source>  ports [--port PATH]...            the serial devices, in the order they are tried</source>
        <translation>  ports [--port PFAD]...            die seriellen Geräte, in der Reihenfolge der Prüfung</translation>
    </message>
    <message>
        <source>  detect [--port PATH]...           find the scale; print its serial number and device</source>
        <translation>  detect [--port PFAD]...           die Waage suchen; Seriennummer und Gerät ausgeben</translation>
    </message>
    <message>
        <source>  calibrate (--weight GRAMS | --gravity VALUE) [--model ROW] [--port PATH]... [--yes]
                      [--max-wait SECONDS] [--journal PATH|off]
                                    find the scale and calibrate it; --yes answers OK to every
                                    message, --model is a row of the wizard&apos;s model list (USA),
                                    --max-wait ends a run that has not finished after SECONDS
                                    (exit code 1; no limit by default)</source>
        <translation>  calibrate (--weight GRAMM | --gravity WERT) [--model ZEILE] [--port PFAD]... [--yes]
                      [--max-wait SEKUNDEN] [--journal PFAD|off]
                                    die Waage suchen und kalibrieren; --yes bestätigt jede Meldung
                                    mit OK, --model ist eine Zeile der Modellliste des Assistenten
                                    (USA), --max-wait beendet einen nach SEKUNDEN nicht beendeten
                                    Vorgang (Exit-Code 1; ohne Vorgabe keine Grenze); WERT mit
                                    Punkt als Dezimalzeichen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Press Enter for OK... </source>
        <translation>Eingabetaste für OK drücken... </translation>
    </message>
    <message>
        <source>Congratulations! You have successfully calibrated your scale.</source>
        <translation>Herzlichen Glückwunsch! Sie haben Ihre Waage erfolgreich kalibriert.</translation>
    </message>
</context>
<context>
    <name>quorrin::CaliSuccessPage</name>
    <message>
        <source>Updating Scale Information...</source>
        <translation>Waagendaten werden aktualisiert...</translation>
    </message>
    <message>
        <source>Updating scale information, please wait...</source>
        <translation>Die Daten der Waage werden aktualisiert, bitte warten...</translation>
    </message>
    <message>
        <source>Congratulations! You have successfully calibrated your scale.</source>
        <translation>Herzlichen Glückwunsch! Sie haben Ihre Waage erfolgreich kalibriert.</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Save &amp;Certificate...</source>
        <translation>&amp;Kalibrierschein speichern...</translation>
    </message>
    <message>
        <source>Successful Scale Calibration</source>
        <translation>Waage erfolgreich kalibriert</translation>
    </message>
    <message>
        <source>Save Certificate</source>
        <translation>Kalibrierschein speichern</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>The certificate could not be saved.

%1</source>
        <translation>Der Kalibrierschein konnte nicht gespeichert werden.

%1</translation>
    </message>
</context>
<context>
    <name>quorrin::CalibrationOptionPage</name>
    <message>
        <source>Select Calibration Option</source>
        <translation>Kalibrierverfahren wählen</translation>
    </message>
    <message>
        <source>Step 3 of 5:  Select a Calibration Method</source>
        <translation>Schritt 3 von 5:  Kalibrierverfahren wählen</translation>
    </message>
    <message>
        <source>Select an option to calibrate your scale:</source>
        <translation>Wählen Sie, wie Sie Ihre Waage kalibrieren möchten:</translation>
    </message>
    <message>
        <source>I will use weights to calibrate my scale.</source>
        <translation>Ich kalibriere meine Waage mit Gewichten.</translation>
    </message>
    <message>
        <source>I will use gravity factor adjustment.</source>
        <translation>Ich passe die Waage an die Erdbeschleunigung an.</translation>
    </message>
    <message>
        <source>Scale&apos;s Serial Number:  %1</source>
        <translation>Seriennummer der Waage:  %1</translation>
    </message>
</context>
<context>
    <name>quorrin::DisplayValuePage</name>
    <message>
        <source>Provide Weight Details</source>
        <translation>Angaben zum Gewicht</translation>
    </message>
    <message>
        <source>Step 4 of 5:  Provide Weight Details</source>
        <translation>Schritt 4 von 5:  Angaben zum Gewicht</translation>
    </message>
    <message>
        <source>I am using a defined weight for remote calibration and the exact weight is:</source>
        <translation>Ich verwende für die Fernkalibrierung ein bekanntes Gewicht von genau:</translation>
    </message>
    <message>
        <source>grams</source>
        <translation>Gramm</translation>
    </message>
    <message>
        <source>I&apos;ll choose an object from the list.*</source>
        <translation>Ich wähle einen Gegenstand aus der Liste.*</translation>
    </message>
    <message>
        <source>Then select:</source>
        <translation>Dann wählen Sie:</translation>
    </message>
    <message>
        <source>4 Cans of Regular Coca Cola</source>
        <translation>4 Dosen Coca-Cola (normal)</translation>
    </message>
    <message>
        <source>4 Cans of Regular Pepsi</source>
        <translation>4 Dosen Pepsi (normal)</translation>
    </message>
    <message>
        <source>*Not available in this version yet.</source>
        <translation>*In dieser Version noch nicht verfügbar.</translation>
    </message>
    <message>
        <source>Orvane Scale&apos;s Serial Number:  %1</source>
        <translation>Seriennummer der Orvane-Waage:  %1</translation>
    </message>
    <message>
        <source>Please make sure that you will be using a weight that is between %1-%2</source>
        <translation>Verwenden Sie bitte ein Gewicht zwischen %1 und %2 Gramm (ganze Gramm, ohne Komma).</translation>
    </message>
    <message>
        <source>You have chosen weights for remote calibration.<byte value="xd"/>
<byte value="xd"/>
Object weight:  %1 grams<byte value="xd"/>
Remove any weight on the scale. Prepare weights for remote calibration and make sure that this weight is correct.<byte value="xd"/>
<byte value="xd"/>
Click Next to proceed with remote calibration or Back to change the above value.</source>
        <translation>Sie haben die Fernkalibrierung mit Gewichten gewählt.<byte value="xd"/>
<byte value="xd"/>
Gewicht des Gegenstands:  %1 Gramm<byte value="xd"/>
Nehmen Sie alle Gewichte von der Waage. Legen Sie die Gewichte für die Fernkalibrierung bereit und prüfen Sie, ob dieses Gewicht stimmt.<byte value="xd"/>
<byte value="xd"/>
Klicken Sie auf „Weiter“, um mit der Fernkalibrierung fortzufahren, oder auf „Zurück“, um den Wert oben zu ändern.</translation>
    </message>
</context>
<context>
    <name>quorrin::ErrorScaleComPage</name>
    <message>
        <source>Error Communicating with the Scale</source>
        <translation>Fehler bei der Kommunikation mit der Waage</translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
</context>
<context>
    <name>quorrin::GravityComputeDialog</name>
    <message>
        <source>Compute Gravity</source>
        <translation>Erdbeschleunigung berechnen</translation>
    </message>
    <message>
        <source>&amp;Latitude in degrees, north positive:</source>
        <translation>Geografische &amp;Breite in Grad, Nord positiv (z. B. 48.14):</translation>
    </message>
    <message>
        <source>&amp;Height above sea level in metres:</source>
        <translation>&amp;Höhe über dem Meeresspiegel in Metern:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Invalid Latitude</source>
        <translation>Ungültige Breite</translation>
    </message>
    <message>
        <source>Invalid Height</source>
        <translation>Ungültige Höhe</translation>
    </message>
</context>
<context>
    <name>quorrin::GravityFactorPage</name>
    <message>
        <source>Select A Gravity Zone</source>
        <translation>Schwerezone wählen</translation>
    </message>
    <message>
        <source>Step 4 of 5:  Select your current geographical location</source>
        <translation>Schritt 4 von 5:  Wählen Sie Ihren derzeitigen Standort</translation>
    </message>
    <message>
        <source>Please choose:</source>
        <translation>Bitte wählen Sie:</translation>
    </message>
    <message>
        <source>Select your country and location. If not available, select the city or location closest to yours.</source>
        <translation>Wählen Sie Ihr Land und Ihren Ort. Fehlt er, wählen Sie die nächstgelegene Stadt oder den nächstgelegenen Ort.</translation>
    </message>
    <message>
        <source>Country:</source>
        <translation>Land:</translation>
    </message>
    <message>
        <source>City/Location:</source>
        <translation>Stadt/Ort:</translation>
    </message>
    <message>
        <source>Input the gravity value of your country or location.  Please do this only if you are sure of the value.</source>
        <translation>Den Wert der Erdbeschleunigung für Ihr Land oder Ihren Ort eingeben. Bitte nur, wenn Sie sich des Wertes sicher sind.</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>Ort:</translation>
    </message>
    <message>
        <source>Gravity Value:</source>
        <translation>Wert (Dezimalpunkt):</translation>
    </message>
    <message>
        <source>Enter your local gravity factor in m/s2.</source>
        <translation>Geben Sie die örtliche Erdbeschleunigung in m/s2 ein, mit Punkt als Dezimalzeichen (z. B. 9.8100).</translation>
    </message>
    <message>
        <source>m/s2</source>
        <translation>m/s2</translation>
    </message>
    <message>
        <source>C&amp;ompute...</source>
        <translation>Be&amp;rechnen...</translation>
    </message>
    <message>
        <source>Orvane Scale&apos;s Serial Number:  %1</source>
        <translation>Seriennummer der Orvane-Waage:  %1</translation>
    </message>
    <message>
        <source>No Location Selected</source>
        <translation>Kein Ort gewählt</translation>
    </message>
    <message>
        <source>Please select your location.</source>
        <translation>Bitte wählen Sie Ihren Ort.</translation>
    </message>
    <message>
        <source>Data Available</source>
        <translation>Daten vorhanden</translation>
    </message>
    <message>
        <source>We have available data for your location.<byte value="xd"/>
It is recommended you use this data.</source>
        <translation>Für Ihren Ort liegen bereits Daten vor.<byte value="xd"/>
Wir empfehlen, diese Daten zu verwenden.</translation>
    </message>
    <message>
        <source>No Gravity Value</source>
        <translation>Kein Wert der Erdbeschleunigung</translation>
    </message>
    <message>
        <source>The gravity list gave no valid gravity value for %1 (values range from 9.7000 to 9.9100 m/s2), so the scale cannot be calibrated with it. Please try again, or choose another location.</source>
        <translation>Die Erdbeschleunigungsliste lieferte für %1 keinen gültigen Wert (die Werte reichen von 9.7000 bis 9.9100 m/s2), daher kann die Waage damit nicht kalibriert werden. Bitte versuchen Sie es erneut oder wählen Sie einen anderen Ort.</translation>
    </message>
    <message>
        <source>Invalid Character</source>
        <translation>Ungültiges Zeichen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be used with the gravity list: the character &quot;%2&quot; is not in its character set (Windows-1252). Please write it without that character.</source>
        <translation>„%1“ kann mit der Erdbeschleunigungsliste nicht verwendet werden: Das Zeichen „%2“ ist nicht in ihrem Zeichensatz (Windows-1252). Bitte schreiben Sie es ohne dieses Zeichen.</translation>
    </message>
    <message>
        <source>You have chosen gravity factor adjustment for remote calibration.<byte value="xd"/>
<byte value="xd"/>
Location &amp; Country:  %1, %2<byte value="xd"/>
Please make sure that these values are correct.<byte value="xd"/>
<byte value="xd"/>
Click Next to proceed with remote calibration or Back to change the above value.</source>
        <translation>Sie haben für die Fernkalibrierung die Anpassung an die Erdbeschleunigung gewählt.<byte value="xd"/>
<byte value="xd"/>
Ort und Land:  %1, %2<byte value="xd"/>
Bitte prüfen Sie, ob diese Angaben stimmen.<byte value="xd"/>
<byte value="xd"/>
Klicken Sie auf „Weiter“, um mit der Fernkalibrierung fortzufahren, oder auf „Zurück“, um die Angaben oben zu ändern.</translation>
    </message>
</context>
<context>
    <name>quorrin::HelpPage</name>
    <message>
        <source>Quorrin Help</source>
        <translation>Quorrin-Hilfe</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>How Remote Calibration Works<byte value="xd"/>
<byte value="xd"/>
There are two options to perform remote calibration on your scale.<byte value="xd"/>
You can 1.) use standard weights or objects to adjust weight reading of scale or 2.) adjust your scale to your local gravity factor.<byte value="xd"/>
<byte value="xd"/>
The first option requires you to have objects that weigh between the range allowed for your scale. It is also required that you know the exact weight of the objects to be used. You may also choose to use an object from our list. In this case, we do not require you to know the exact weight of these objects since we already defined them in the program. Make sure to use the correct objects and give us the exact weight if necessary.<byte value="xd"/>
<byte value="xd"/>
On the other hand, you may also choose to adjust your scale reading according to your local gravity factor or gravity data. Gravity plays role in scale weight reading. It determines how much force is exerted by the object in the scale - this is the weight of the object. We have listed major cities and locations for you to choose from.  If your location is not in our list, you can consult your local metrological station to provide you with the correct value or from our list, choose the nearest location to yours.<byte value="xd"/>
<byte value="xd"/>
Before doing remote calibration, check that you have all the requirements.<byte value="xd"/>
<byte value="xd"/>
Weight Requirements for Remote Calibration<byte value="xd"/>
<byte value="xd"/>
When doing remote calibration using weights, make sure that the weight of the object that you will be using meets the requirement for your scale.<byte value="xd"/>
For Orvane scales with a 5-kg capacity, use an object that weighs between 1,250 to 5,000 grams.<byte value="xd"/>
For other postal scales with a 2-kg capacity,  use an object that weighs between 500 to 2,000 grams.<byte value="xd"/>
For postal scales with a 3-kg capacity, use an object that weighs between 750 to 3,000 grams.<byte value="xd"/>
Exact weight of the object must be use in the program to ensure more accurate calibration results.</source>
        <translation>So funktioniert die Fernkalibrierung<byte value="xd"/>
<byte value="xd"/>
Sie können Ihre Waage auf zwei Arten fernkalibrieren:<byte value="xd"/>
1.) mit Normalgewichten oder Gegenständen, an denen die Gewichtsanzeige der Waage justiert wird, oder 2.) durch Anpassen der Waage an die örtliche Erdbeschleunigung.<byte value="xd"/>
<byte value="xd"/>
Für die erste Art brauchen Sie Gegenstände, deren Gewicht im zulässigen Bereich Ihrer Waage liegt, und Sie müssen ihr genaues Gewicht kennen. Sie können auch einen Gegenstand aus unserer Liste wählen; dann brauchen Sie sein genaues Gewicht nicht zu kennen, da es im Programm bereits hinterlegt ist. Verwenden Sie die richtigen Gegenstände und geben Sie gegebenenfalls das genaue Gewicht an.<byte value="xd"/>
<byte value="xd"/>
Sie können die Anzeige Ihrer Waage aber auch an die örtliche Erdbeschleunigung anpassen. Die Erdbeschleunigung beeinflusst die Gewichtsanzeige: Sie bestimmt, mit welcher Kraft der Gegenstand auf die Waage drückt - das ist sein Gewicht. Wir haben die wichtigsten Städte und Orte zur Auswahl aufgelistet. Steht Ihr Ort nicht in der Liste, erfragen Sie den richtigen Wert bei Ihrem Eichamt oder wählen Sie den nächstgelegenen Ort aus der Liste.<byte value="xd"/>
<byte value="xd"/>
Prüfen Sie vor der Fernkalibrierung, ob alle Voraussetzungen erfüllt sind.<byte value="xd"/>
<byte value="xd"/>
Gewichtsanforderungen für die Fernkalibrierung<byte value="xd"/>
<byte value="xd"/>
Achten Sie bei der Fernkalibrierung mit Gewichten darauf, dass das Gewicht des verwendeten Gegenstands zu Ihrer Waage passt.<byte value="xd"/>
Für Orvane-Waagen mit 5 kg Höchstlast: ein Gegenstand von 1.250 bis 5.000 Gramm.<byte value="xd"/>
Für andere Briefwaagen mit 2 kg Höchstlast: ein Gegenstand von 500 bis 2.000 Gramm.<byte value="xd"/>
Für Briefwaagen mit 3 kg Höchstlast: ein Gegenstand von 750 bis 3.000 Gramm.<byte value="xd"/>
Geben Sie im Programm das genaue Gewicht des Gegenstands an, damit die Kalibrierung möglichst genau wird.</translation>
    </message>
</context>
<context>
    <name>quorrin::NotConnectedPage</name>
    <message>
        <source>No Internet Connection</source>
        <translation>Keine Internetverbindung</translation>
    </message>
    <message>
        <source>&amp;Okay</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Please connect your computer to the Internet first to proceed with scale update.</source>
        <translation>Bitte verbinden Sie Ihren Computer zuerst mit dem Internet, um mit der Aktualisierung der Waage fortzufahren.</translation>
    </message>
</context>
<context>
    <name>quorrin::QuitPage</name>
    <message>
        <source>Quit Calibration</source>
        <translation>Kalibrierung beenden</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Are you sure you want to quit calibrating your scale?</source>
        <translation>Möchten Sie die Kalibrierung Ihrer Waage wirklich beenden?</translation>
    </message>
</context>
<context>
    <name>quorrin::ReadScalePage</name>
    <message>
        <source>Select Model and Connect Scale to PC</source>
        <translation>Modell wählen und Waage an den PC anschließen</translation>
    </message>
    <message>
        <source>Checking Scale Connection to Computer....</source>
        <translation>Verbindung der Waage zum Computer wird geprüft....</translation>
    </message>
    <message>
        <source>Step 1 of 5:  Select Scale Model and Connect Scale to Computer</source>
        <translation>Schritt 1 von 5:  Waagenmodell wählen und Waage an den Computer anschließen</translation>
    </message>
    <message>
        <source>1.  Select model of your scale:</source>
        <translation>1.  Wählen Sie das Modell Ihrer Waage:</translation>
    </message>
    <message>
        <source>Orvane Scale</source>
        <translation>Orvane-Waage</translation>
    </message>
    <message>
        <source>Other Postal Scale</source>
        <translation>Andere Briefwaage</translation>
    </message>
    <message>
        <source>2.  Connect your scale to any available serial port      to your computer using the RS-232 cable and        turn it on. Remove any object on the scale.</source>
        <translation>2.  Schließen Sie Ihre Waage mit dem RS-232-Kabel an eine freie serielle Schnittstelle Ihres Computers an und schalten Sie sie ein. Nehmen Sie alle Gegenstände von der Waage.</translation>
    </message>
    <message>
        <source>3.  Click Next button to continue.</source>
        <translation>3.  Klicken Sie auf „Weiter“, um fortzufahren.</translation>
    </message>
    <message>
        <source>No Model Selected</source>
        <translation>Kein Modell gewählt</translation>
    </message>
    <message>
        <source>Please select scale model.</source>
        <translation>Bitte wählen Sie das Modell der Waage.</translation>
    </message>
    <message>
        <source>... and %1 more.</source>
        <translation>... und %1 weitere.</translation>
    </message>
</context>
<context>
    <name>quorrin::RequirementsPage</name>
    <message>
        <source>Requirements for Quorrin</source>
        <translation>Voraussetzungen für Quorrin</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Weiter</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>The following are required for remote calibration:<byte value="xd"/>
<byte value="xd"/>
*Weights - if calibrating scale using weights, it is required that you know the exact weight of object that you will be using. There is a weight requirement for different scale models. Click Help button to know more about this.<byte value="xd"/>
<byte value="xd"/>
*Gravity Factor - we have listed major countries and locations for you to choose from.  For best results, you can consult your local metrological station for your local gravity value. Provide your local gravity factor in units of m/s2.<byte value="xd"/>
<byte value="xd"/>
*Scale - make sure that your scale is capable of remote calibration. You will also need its RS-232 interface cable.</source>
        <translation>Für die Fernkalibrierung wird Folgendes benötigt:<byte value="xd"/>
<byte value="xd"/>
*Gewichte - wenn Sie die Waage mit Gewichten kalibrieren, müssen Sie das genaue Gewicht des verwendeten Gegenstands kennen. Je nach Waagenmodell gilt ein anderer Gewichtsbereich. Mehr dazu erfahren Sie über die Schaltfläche „Hilfe“.<byte value="xd"/>
<byte value="xd"/>
*Erdbeschleunigung - wir haben die wichtigsten Länder und Orte zur Auswahl aufgelistet. Die genauesten Ergebnisse erhalten Sie mit dem Wert der örtlichen Erdbeschleunigung, den Sie bei Ihrem Eichamt erfragen können. Geben Sie die örtliche Erdbeschleunigung in m/s2 an.<byte value="xd"/>
<byte value="xd"/>
*Waage - vergewissern Sie sich, dass Ihre Waage fernkalibriert werden kann. Sie brauchen außerdem ihr RS-232-Schnittstellenkabel.</translation>
    </message>
</context>
<context>
    <name>quorrin::ScaleDataPage</name>
    <message>
        <source>Calibrate Scale</source>
        <translation>Waage kalibrieren</translation>
    </message>
    <message>
        <source>Step 5 of 5:  Calibrate Scale</source>
        <translation>Schritt 5 von 5:  Waage kalibrieren</translation>
    </message>
</context>
<context>
    <name>quorrin::StartUpPage</name>
    <message>
        <source>Loading, please wait....</source>
        <translation>Wird geladen, bitte warten....</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
</context>
<context>
    <name>quorrin::StepPage</name>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Weiter</translation>
    </message>
</context>
<context>
    <name>quorrin::WelcomePage</name>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Weiter</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Welcome to Quorrin! This application program lets you calibrate your scale using weights or by adjusting your scale according to your current location. Scale calibration is made easier with this application program. It also ensures scale precision because exact weights will be used to calibrate scale and with its new feature - this Quorrin can calibrate your scale depending on your present location. Because gravity varies in different locations, scale reading also varies.</source>
        <translation>Willkommen bei Quorrin! Mit diesem Programm kalibrieren Sie Ihre Waage mit Gewichten oder passen sie an die Erdbeschleunigung an Ihrem Standort an. So wird die Kalibrierung der Waage einfacher. Das Programm sorgt auch für die Genauigkeit der Waage, denn zur Kalibrierung werden genaue Gewichte verwendet, und mit seiner neuen Funktion kann Quorrin Ihre Waage abhängig von Ihrem Standort kalibrieren. Da die Erdbeschleunigung von Ort zu Ort verschieden ist, weicht auch die Anzeige der Waage ab.</translation>
    </message>
</context>
<context>
    <name>rules</name>
    <message>
        <source>No Weight</source>
        <translation>Kein Gewicht</translation>
    </message>
    <message>
        <source>Please enter the exact weight of the object you placed on the scale.</source>
        <translation>Bitte geben Sie das genaue Gewicht des Gegenstands ein, den Sie auf die Waage gelegt haben.</translation>
    </message>
    <message>
        <source>Invalid Weight</source>
        <translation>Ungültiges Gewicht</translation>
    </message>
    <message>
        <source>Please enter a valid weight from %1-%2 grams.</source>
        <translation>Bitte geben Sie ein gültiges Gewicht von %1 bis %2 Gramm ein.</translation>
    </message>
    <message>
        <source>Invalid Gravity Value</source>
        <translation>Ungültiger Wert der Erdbeschleunigung</translation>
    </message>
    <message>
        <source>Gravity values range only from 9.7000 to 9.9100. Please input again.</source>
        <translation>Die Erdbeschleunigung liegt nur zwischen 9.7000 und 9.9100 (mit Punkt als Dezimalzeichen). Bitte erneut eingeben.</translation>
    </message>
    <message>
        <source>No Country</source>
        <translation>Kein Land</translation>
    </message>
    <message>
        <source>Please enter a country.</source>
        <translation>Bitte geben Sie ein Land ein.</translation>
    </message>
    <message>
        <source>No Location</source>
        <translation>Kein Ort</translation>
    </message>
    <message>
        <source>Please enter a location.</source>
        <translation>Bitte geben Sie einen Ort ein.</translation>
    </message>
    <message>
        <source>The latitude must lie from -90 to 90 degrees (north positive, south negative).</source>
        <translation>Die geografische Breite muss zwischen -90 und 90 Grad liegen (Nord positiv, Süd negativ).</translation>
    </message>
    <message>
        <source>The height must lie from -500 to 9000 metres above sea level.</source>
        <translation>Die Höhe muss zwischen -500 und 9000 Metern über dem Meeresspiegel liegen.</translation>
    </message>
</context>
</TS>

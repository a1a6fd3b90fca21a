<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>CalibrationRun</name>
    <message>
        <source>the serial link was busy with another exchange</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>could not write to the scale on %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the connection to the scale on %1 was lost (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the scale refused the calibration command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no answer from the scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no answer from the scale to the status request</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration Status:  Scale is preparing for remote calibration.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration Status:  Scale is now ready to get weight of the object.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration Status:  Calibrating scale...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration Status:  Successful calibration!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration Status: Waiting for information from scale.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Successful Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have successfully calibrated your scale using gravity factor adjustment!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have successfully calibrated your scale using weights!<byte value="xd"/>
You may now remove the weights on the scale.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prepare Weights</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prepare objects to be used as weights. Then Click Okay when ready.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place Weight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place weight on scale. Then click Okay to continue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A communication error with your scale was encountered. Please make sure that your scale is connected to your computer and that it is turned on.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Certificate</name>
    <message>
        <source>Gravity factor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weights</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>quorrin-cli (terminal), version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quorrin wizard, version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>success</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>abandoned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration Record %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: cannot write the PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Electronic postal scale calibrated with Quorrin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No. %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not kept in a calibration journal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Model row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gravity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ended</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frames exchanged with the scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame sent (hex)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>... and %1 more frames, listed in the calibration journal.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Technician&apos;s signature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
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
                      default $XDG_DATA_HOME/quorrin/calibrations.db
  --language CODE     language of the texts: %3 (default: the system&apos;s)
  --help, --version

QUORRIN_QUERY_KEY sets the query key; it is never taken from the command line.

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quorrin Version %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GravityList</name>
    <message>
        <source>Error: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be sent to the gravity list: the character &quot;%2&quot; is not in its character set (Windows-1252). Please write it without that character.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type mismatch</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JournalRecorder</name>
    <message>
        <source>This calibration could not be recorded in the calibration journal (%1: %2). The calibration itself is not affected.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>unknown language &apos;%1&apos;; the languages are %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Options</name>
    <message>
        <source>unknown option %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown option --%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--%1 takes no value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--%1 needs a value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--%1 given twice</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PortDiscovery</name>
    <message>
        <source>the serial link was busy with another exchange</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the scale&apos;s answer was incomplete (%2 bytes of %3).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trying %1 (%2 of %3)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No serial ports were found on this computer. Connect the scale&apos;s cable, or name its device with --port (for example --port /dev/ttyUSB0).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: permission denied. The port belongs to the group %2: add your user to it (sudo usermod -aG %2 $USER), then log out and in again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: permission denied. Add your user to the group that owns the port (usually dialout: sudo usermod -aG dialout $USER), then log out and in again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: in use by another program. Close that program and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: no such device. Check that the cable or adapter is plugged in.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: not a serial port (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: no answer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (not a valid serial number).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QtDialogService</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Query</name>
    <message>
        <source>Another exchange with the server is still in progress.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server did not answer within %1 seconds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server&apos;s answer is larger than %1 bytes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server&apos;s answer broke off after %1 of %2 bytes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The statement contains the character &quot;%1&quot;, which cannot be sent to the server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No query key is set.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No response from server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overflow</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SerialLink</name>
    <message>
        <source>the port is not open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the request did not leave the computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the port is already open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no such device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>in use by another program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the port closed while writing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device hung up</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>--%1: not an http URL: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--port: a device path is needed, for example /dev/ttyUSB0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--http-timeout: seconds from 0 to 3600 expected, not &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--journal: a file path or &apos;off&apos; is needed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown option --%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QUORRIN_SERVER_URL: not an http URL: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QUORRIN_PROBE_URL: not an http URL: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QUORRIN_QUERY_KEY is set but empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QUORRIN_JOURNAL is set but empty</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsFiles</name>
    <message>
        <source>%1: malformed section heading %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: unknown section %2 (the settings go under [General])</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: &apos;setting=value&apos; expected, not &apos;%2&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2: settings go under a [General] heading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2: unbalanced quotes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a comma-separated list of device paths expected, not &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings files: ~/.config/quorrin/quorrin.conf, then /etc/xdg/quorrin/quorrin.conf
([General] section; keys are the long options without dashes, and query-key);
the command line and the environment take precedence over them.
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Quorrin cannot start: a settings file is not valid.

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>quorrin: %1
Try &apos;quorrin --help&apos;.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>quorrin: no display found (DISPLAY and WAYLAND_DISPLAY are not set), so the wizard cannot open its windows.
Start it from a desktop session, or use quorrin-cli in a terminal.
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorrin-cli</name>
    <message>
        <source>usage: quorrin-cli gravity countries | locations COUNTRY | lookup LOCATION [--country C] |
       add --location L --country C --value V | compute --latitude DEG --height M
       [--server URL] [--http-timeout S]
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>degrees (north positive)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>metres</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>compute needs --latitude DEG and --height M</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--%1 needs a number in %2, not &apos;%3&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is in the gravity list for several countries; say which with --country COUNTRY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is in the gravity list for several countries (%2); say which with --country COUNTRY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a subcommand is needed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>compute takes only --latitude and --height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>countries takes no argument</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 takes one name (quote it when it has spaces)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the gravity list has no value for &apos;%1&apos; in &apos;%2&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the gravity list has no value for &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>add takes only --location, --country and --value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>add needs --%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown subcommand &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the calibration journal is off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>calibration journal %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--format must be table, csv or json</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--since needs a date (2026-12-01) or a date and time (2026-12-01T08:00), not &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>calibration journal %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No calibrations recorded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>certificate needs a record number and --out FILE.pdf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--page-size must be A4 or Letter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no calibration record %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  history [--serial N] [--since DATE] [--format table|csv|json] [--journal PATH]
                                    the calibrations recorded in the journal, newest first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  certificate ID --out FILE.pdf [--page-size A4|Letter] [--journal PATH]
                                    a one-page PDF of calibration record ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>usage: quorrin-cli COMMAND [OPTIONS]

commands:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--language CODE: the language of the texts, %1 (default: the system&apos;s)
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>quorrin-cli Version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>quorrin-cli: unknown command &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The scale did not finish the calibration within %1 seconds (--max-wait); the run was stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No serial ports were found on this computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scale&apos;s Serial Number:  %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--max-wait needs a number of seconds above 0, not &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>calibrate needs one of --weight GRAMS or --gravity VALUE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--model must be one of: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--weight needs whole grams, not &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--gravity needs a number in m/s2, not &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scale&apos;s Serial Number:  %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no result within --max-wait</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration record %1 (quorrin-cli certificate %1 --out FILE.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  ports [--port PATH]...            the serial devices, in the order they are tried</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  detect [--port PATH]...           find the scale; print its serial number and device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  calibrate (--weight GRAMS | --gravity VALUE) [--model ROW] [--port PATH]... [--yes]
                      [--max-wait SECONDS] [--journal PATH|off]
                                    find the scale and calibrate it; --yes answers OK to every
                                    message, --model is a row of the wizard&apos;s model list (USA),
                                    --max-wait ends a run that has not finished after SECONDS
                                    (exit code 1; no limit by default)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press Enter for OK... </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Congratulations! You have successfully calibrated your scale.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorrin::CaliSuccessPage</name>
    <message>
        <source>Updating Scale Information...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updating scale information, please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Congratulations! You have successfully calibrated your scale.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save &amp;Certificate...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Successful Scale Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Certificate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The certificate could not be saved.

%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorrin::ErrorScaleComPage</name>
    <message>
        <source>Error Communicating with the Scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorrin::GravityComputeDialog</name>
    <message>
        <source>Compute Gravity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Latitude in degrees, north positive:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Height above sea level in metres:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Latitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Height</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorrin::HelpPage</name>
    <message>
        <source>Quorrin Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorrin::NotConnectedPage</name>
    <message>
        <source>No Internet Connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Okay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please connect your computer to the Internet first to proceed with scale update.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorrin::QuitPage</name>
    <message>
        <source>Quit Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to quit calibrating your scale?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorrin::ReadScalePage</name>
    <message>
        <source>Select Model and Connect Scale to PC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking Scale Connection to Computer....</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step 1 of 5:  Select Scale Model and Connect Scale to Computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1.  Select model of your scale:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orvane Scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other Postal Scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2.  Connect your scale to any available serial port      to your computer using the RS-232 cable and        turn it on. Remove any object on the scale.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3.  Click Next button to continue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Model Selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select scale model.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>... and %1 more.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorrin::RequirementsPage</name>
    <message>
        <source>Requirements for Quorrin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The following are required for remote calibration:<byte value="xd"/>
<byte value="xd"/>
*Weights - if calibrating scale using weights, it is required that you know the exact weight of object that you will be using. There is a weight requirement for different scale models. Click Help button to know more about this.<byte value="xd"/>
<byte value="xd"/>
*Gravity Factor - we have listed major countries and locations for you to choose from.  For best results, you can consult your local metrological station for your local gravity value. Provide your local gravity factor in units of m/s2.<byte value="xd"/>
<byte value="xd"/>
*Scale - make sure that your scale is capable of remote calibration. You will also need its RS-232 interface cable.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorrin::StartUpPage</name>
    <message>
        <source>Loading, please wait....</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorrin::StepPage</name>
    <message>
        <source>&amp;Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quorrin::WelcomePage</name>
    <message>
        <source>&amp;Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Welcome to Quorrin! This application program lets you calibrate your scale using weights or by adjusting your scale according to your current location. Scale calibration is made easier with this application program. It also ensures scale precision because exact weights will be used to calibrate scale and with its new feature - this Quorrin can calibrate your scale depending on your present location. Because gravity varies in different locations, scale reading also varies.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>rules</name>
    <message>
        <source>No Weight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter the exact weight of the object you placed on the scale.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Weight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a valid weight from %1-%2 grams.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Gravity Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gravity values range only from 9.7000 to 9.9100. Please input again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Country</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a country.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a location.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The latitude must lie from -90 to 90 degrees (north positive, south negative).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The height must lie from -500 to 9000 metres above sea level.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>

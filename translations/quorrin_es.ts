<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>CalibrationRun</name>
    <message>
        <source>the serial link was busy with another exchange</source>
        <translation>el enlace serie estaba ocupado con otro intercambio</translation>
    </message>
    <message>
        <source>could not write to the scale on %1 (%2)</source>
        <translation>no se pudo escribir en la báscula de %1 (%2)</translation>
    </message>
    <message>
        <source>the connection to the scale on %1 was lost (%2)</source>
        <translation>se perdió la conexión con la báscula de %1 (%2)</translation>
    </message>
    <message>
        <source>the scale refused the calibration command</source>
        <translation>la báscula rechazó la orden de calibración</translation>
    </message>
    <message>
        <source>no answer from the scale</source>
        <translation>sin respuesta de la báscula</translation>
    </message>
    <message>
        <source>no answer from the scale to the status request</source>
        <translation>la báscula no respondió a la consulta de estado</translation>
    </message>
    <message>
        <source>Calibration Status:  Scale is preparing for remote calibration.</source>
        <translation>Estado de la calibración:  La báscula se prepara para la calibración remota.</translation>
    </message>
    <message>
        <source>Calibration Status:  Scale is now ready to get weight of the object.</source>
        <translation>Estado de la calibración:  La báscula ya está lista para tomar el peso del objeto.</translation>
    </message>
    <message>
        <source>Calibration Status:  Calibrating scale...</source>
        <translation>Estado de la calibración:  Calibrando la báscula...</translation>
    </message>
    <message>
        <source>Calibration Status:  Successful calibration!</source>
        <translation>Estado de la calibración:  ¡Calibración correcta!</translation>
    </message>
    <message>
        <source>Calibration Status: Waiting for information from scale.</source>
        <translation>Estado de la calibración: Esperando información de la báscula.</translation>
    </message>
    <message>
        <source>Successful Calibration</source>
        <translation>Calibración correcta</translation>
    </message>
    <message>
        <source>You have successfully calibrated your scale using gravity factor adjustment!</source>
        <translation>¡Ha calibrado correctamente su báscula mediante el ajuste por la aceleración de la gravedad!</translation>
    </message>
    <message>
        <source>You have successfully calibrated your scale using weights!<byte value="xd"/>
You may now remove the weights on the scale.</source>
        <translation>¡Ha calibrado correctamente su báscula con pesas!<byte value="xd"/>
Ya puede retirar las pesas de la báscula.</translation>
    </message>
    <message>
        <source>Prepare Weights</source>
        <translation>Preparar las pesas</translation>
    </message>
    <message>
        <source>Prepare objects to be used as weights. Then Click Okay when ready.</source>
        <translation>Prepare los objetos que usará como pesas. Después haga clic en Aceptar cuando esté listo.</translation>
    </message>
    <message>
        <source>Place Weight</source>
        <translation>Colocar la pesa</translation>
    </message>
    <message>
        <source>Place weight on scale. Then click Okay to continue.</source>
        <translation>Coloque la pesa sobre la báscula. Después haga clic en Aceptar para continuar.</translation>
    </message>
    <message>
        <source>A communication error with your scale was encountered. Please make sure that your scale is connected to your computer and that it is turned on.</source>
        <translation>Se produjo un error de comunicación con su báscula. Compruebe que la báscula está conectada a su ordenador y encendida.</translation>
    </message>
</context>
<context>
    <name>Certificate</name>
    <message>
        <source>Gravity factor</source>
        <translation>Aceleración de la gravedad</translation>
    </message>
    <message>
        <source>Weights</source>
        <translation>Pesas</translation>
    </message>
    <message>
        <source>quorrin-cli (terminal), version %1</source>
        <translation>quorrin-cli (terminal), versión %1</translation>
    </message>
    <message>
        <source>Quorrin wizard, version %1</source>
        <translation>Asistente Quorrin, versión %1</translation>
    </message>
    <message>
        <source>failed: %1</source>
        <translation>fallida: %1</translation>
    </message>
    <message>
        <source>success</source>
        <translation>correcta</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>fallida</translation>
    </message>
    <message>
        <source>abandoned</source>
        <translation>abandonada</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>interrumpida</translation>
    </message>
    <message>
        <source>running</source>
        <translation>en curso</translation>
    </message>
    <message>
        <source>Calibration Record %1</source>
        <translation>Registro de calibración %1</translation>
    </message>
    <message>
        <source>%1: cannot write the PDF</source>
        <translation>%1: no se puede escribir el PDF</translation>
    </message>
    <message>
        <source>Calibration Record</source>
        <translation>Registro de calibración</translation>
    </message>
    <message>
        <source>Electronic postal scale calibrated with Quorrin</source>
        <translation>Báscula postal electrónica calibrada con Quorrin</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>No. %1</source>
        <translation>N.º %1</translation>
    </message>
    <message>
        <source>not kept in a calibration journal</source>
        <translation>no guardado en un diario de calibraciones</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>Número de serie</translation>
    </message>
    <message>
        <source>Model row</source>
        <translation>Fila del modelo</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Método</translation>
    </message>
    <message>
        <source>Gravity</source>
        <translation>Gravedad</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>Place</source>
        <translation>Lugar</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Ended</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Dispositivo</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programa</translation>
    </message>
    <message>
        <source>Frames exchanged with the scale</source>
        <translation>Tramas intercambiadas con la báscula</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>N.º</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Frame sent (hex)</source>
        <translation>Trama enviada (hex)</translation>
    </message>
    <message>
        <source>Reply</source>
        <translation>Respuesta</translation>
    </message>
    <message>
        <source>none</source>
        <translation>ninguna</translation>
    </message>
    <message>
        <source>... and %1 more frames, listed in the calibration journal.</source>
        <translation>... y %1 tramas más, anotadas en el diario de calibraciones.</translation>
    </message>
    <message>
        <source>Technician&apos;s signature</source>
        <translation>Firma del técnico</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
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
        <translation>uso: quorrin [OPCIONES]
Calibra una báscula postal electrónica a través de su cable RS-232.

  --server URL        servicio de la lista de gravedad (QUORRIN_SERVER_URL)
                      por defecto %1
  --probe-url URL     dirección de la comprobación de Internet al inicio (QUORRIN_PROBE_URL)
                      por defecto %2
  --port RUTA         dispositivo serie que probar en lugar de los puertos del equipo;
                      repetible (QUORRIN_PORTS, separados por &apos;:&apos;)
  --http-timeout S    tiempo límite de un intercambio con el servicio, en segundos (30 por defecto)
  --journal RUTA      diario de calibraciones, u &apos;off&apos; (QUORRIN_JOURNAL)
                      por defecto %4
  --language CODE     idioma de los textos: %3 (por defecto: el del sistema)
  --help, --version

QUORRIN_QUERY_KEY fija la clave de consulta; nunca se toma de la línea de órdenes.

</translation>
    </message>
    <message>
        <source>Quorrin Version %1</source>
        <translation>Quorrin versión %1</translation>
    </message>
</context>
<context>
    <name>GravityList</name>
    <message>
        <source>Error: %1</source>
        <translation>Error: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be sent to the gravity list: the character &quot;%2&quot; is not in its character set (Windows-1252). Please write it without that character.</source>
        <translation>«%1» no se puede enviar a la lista de gravedad: el carácter «%2» no está en su juego de caracteres (Windows-1252). Escríbalo sin ese carácter.</translation>
    </message>
    <message>
        <source>Type mismatch</source>
        <translation>No coinciden los tipos</translation>
    </message>
</context>
<context>
    <name>Journal</name>
    <message>
        <source>typed</source>
        <translation>introducido</translation>
    </message>
    <message>
        <source>computed from latitude and height</source>
        <translation>calculado a partir de la latitud y la altura</translation>
    </message>
    <message>
        <source>from the list</source>
        <translation>de la lista</translation>
    </message>
    <message>
        <source>%1 (from the list)</source>
        <translation>%1 (de la lista)</translation>
    </message>
</context>
<context>
    <name>JournalRecorder</name>
    <message>
        <source>This calibration could not be recorded in the calibration journal (%1: %2). The calibration itself is not affected.</source>
        <translation>Esta calibración no se pudo anotar en el diario de calibraciones (%1: %2). La calibración en sí no se ve afectada.</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>unknown language &apos;%1&apos;; the languages are %2</source>
        <translation>idioma desconocido &apos;%1&apos;; los idiomas disponibles son %2</translation>
    </message>
</context>
<context>
    <name>Options</name>
    <message>
        <source>unknown option %1</source>
        <translation>opción desconocida %1</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>argumento inesperado &apos;%1&apos;</translation>
    </message>
    <message>
        <source>unknown option --%1</source>
        <translation>opción desconocida --%1</translation>
    </message>
    <message>
        <source>--%1 takes no value</source>
        <translation>--%1 no admite ningún valor</translation>
    </message>
    <message>
        <source>--%1 needs a value</source>
        <translation>--%1 necesita un valor</translation>
    </message>
    <message>
        <source>--%1 given twice</source>
        <translation>--%1 indicado dos veces</translation>
    </message>
</context>
<context>
    <name>PortDiscovery</name>
    <message>
        <source>the serial link was busy with another exchange</source>
        <translation>el enlace serie estaba ocupado con otro intercambio</translation>
    </message>
    <message>
        <source>%1: the scale&apos;s answer was incomplete (%2 bytes of %3).</source>
        <translation>%1: la respuesta de la báscula estaba incompleta (%2 de %3 bytes).</translation>
    </message>
    <message>
        <source>Trying %1 (%2 of %3)...</source>
        <translation>Probando %1 (%2 de %3)...</translation>
    </message>
    <message>
        <source>No serial ports were found on this computer. Connect the scale&apos;s cable, or name its device with --port (for example --port %1).</source>
        <translation>No se encontró ningún puerto serie en este ordenador. Conecte el cable de la báscula o indique su dispositivo con --port (por ejemplo --port %1).</translation>
    </message>
    <message>
        <source>%1: permission denied. The port belongs to the group %2: add your user to it (sudo usermod -aG %2 $USER), then log out and in again.</source>
        <translation>%1: permiso denegado. El puerto pertenece al grupo %2: añada su usuario a él (sudo usermod -aG %2 $USER) y después cierre la sesión y vuelva a entrar.</translation>
    </message>
    <message>
        <source>%1: permission denied. Add your user to the group that owns the port (usually dialout: sudo usermod -aG dialout $USER), then log out and in again.</source>
        <translation>%1: permiso denegado. Añada su usuario al grupo propietario del puerto (normalmente dialout: sudo usermod -aG dialout $USER) y después cierre la sesión y vuelva a entrar.</translation>
    </message>
    <message>
        <source>%1: in use by another program. Close that program and try again.</source>
        <translation>%1: lo está usando otro programa. Cierre ese programa e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>%1: no such device. Check that the cable or adapter is plugged in.</source>
        <translation>%1: no existe el dispositivo. Compruebe que el cable o el adaptador están enchufados.</translation>
    </message>
    <message>
        <source>%1: not a serial port (%2).</source>
        <translation>%1: no es un puerto serie (%2).</translation>
    </message>
    <message>
        <source>%1: no answer.</source>
        <translation>%1: sin respuesta.</translation>
    </message>
    <message>
        <source>%1 (not a valid serial number).</source>
        <translation>%1 (no es un número de serie válido).</translation>
    </message>
</context>
<context>
    <name>QtDialogService</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>Query</name>
    <message>
        <source>Another exchange with the server is still in progress.</source>
        <translation>Todavía hay otro intercambio en curso con el servidor.</translation>
    </message>
    <message>
        <source>The server did not answer within %1 seconds.</source>
        <translation>El servidor no respondió en %1 segundos.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is larger than %1 bytes.</source>
        <translation>La respuesta del servidor supera los %1 bytes.</translation>
    </message>
    <message>
        <source>The server&apos;s answer broke off after %1 of %2 bytes.</source>
        <translation>La respuesta del servidor se cortó tras %1 de %2 bytes.</translation>
    </message>
    <message>
        <source>The statement contains the character &quot;%1&quot;, which cannot be sent to the server.</source>
        <translation>La instrucción contiene el carácter «%1», que no se puede enviar al servidor.</translation>
    </message>
    <message>
        <source>No query key is set.</source>
        <translation>No hay ninguna clave de consulta definida.</translation>
    </message>
    <message>
        <source>No response from server</source>
        <translation>Sin respuesta del servidor</translation>
    </message>
    <message>
        <source>Overflow</source>
        <translation>Desbordamiento</translation>
    </message>
</context>
<context>
    <name>SerialLink</name>
    <message>
        <source>the port is not open</source>
        <translation>el puerto no está abierto</translation>
    </message>
    <message>
        <source>the request did not leave the computer</source>
        <translation>la petición no salió del ordenador</translation>
    </message>
    <message>
        <source>the port is already open</source>
        <translation>el puerto ya está abierto</translation>
    </message>
    <message>
        <source>no such device</source>
        <translation>no existe el dispositivo</translation>
    </message>
    <message>
        <source>in use by another program</source>
        <translation>en uso por otro programa</translation>
    </message>
    <message>
        <source>the port closed while writing</source>
        <translation>el puerto se cerró durante la escritura</translation>
    </message>
    <message>
        <source>the device hung up</source>
        <translation>el dispositivo colgó</translation>
    </message>
    <message>
        <source>system error %1</source>
        <translation>error del sistema %1</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>--%1: not an http URL: %2</source>
        <translation>--%1: no es una URL http: %2</translation>
    </message>
    <message>
        <source>--port: a device path is needed, for example %1</source>
        <translation>--port: se necesita la ruta de un dispositivo, por ejemplo %1</translation>
    </message>
    <message>
        <source>--http-timeout: seconds from 0 to 3600 expected, not &apos;%1&apos;</source>
        <translation>--http-timeout: se esperan segundos de 0 a 3600, no &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--journal: a file path or &apos;off&apos; is needed</source>
        <translation>--journal: se necesita una ruta de archivo u &apos;off&apos;</translation>
    </message>
    <message>
        <source>unknown option --%1</source>
        <translation>opción desconocida --%1</translation>
    </message>
    <message>
        <source>QUORRIN_SERVER_URL: not an http URL: %1</source>
        <translation>QUORRIN_SERVER_URL: no es una URL http: %1</translation>
    </message>
    <message>
        <source>QUORRIN_PROBE_URL: not an http URL: %1</source>
        <translation>QUORRIN_PROBE_URL: no es una URL http: %1</translation>
    </message>
    <message>
        <source>QUORRIN_QUERY_KEY is set but empty</source>
        <translation>QUORRIN_QUERY_KEY está definida pero vacía</translation>
    </message>
    <message>
        <source>QUORRIN_JOURNAL is set but empty</source>
        <translation>QUORRIN_JOURNAL está definida pero vacía</translation>
    </message>
</context>
<context>
    <name>SettingsFiles</name>
    <message>
        <source>%1: malformed section heading %2</source>
        <translation>%1: encabezado de sección mal formado %2</translation>
    </message>
    <message>
        <source>%1: unknown section %2 (the settings go under [General])</source>
        <translation>%1: sección desconocida %2 (los ajustes van bajo [General])</translation>
    </message>
    <message>
        <source>%1: &apos;setting=value&apos; expected, not &apos;%2&apos;</source>
        <translation>%1: se esperaba &apos;ajuste=valor&apos;, no &apos;%2&apos;</translation>
    </message>
    <message>
        <source>%1: %2: settings go under a [General] heading</source>
        <translation>%1: %2: los ajustes van bajo un encabezado [General]</translation>
    </message>
    <message>
        <source>%1: %2: unbalanced quotes</source>
        <translation>%1: %2: comillas desparejadas</translation>
    </message>
    <message>
        <source>a comma-separated list of device paths expected, not &apos;%1&apos;</source>
        <translation>se esperaba una lista de rutas de dispositivos separadas por comas, no &apos;%1&apos;</translation>
    </message>
    <message>
        <source>is empty</source>
        <translation>está vacío</translation>
    </message>
    <message>
        <source>unknown setting</source>
        <translation>ajuste desconocido</translation>
    </message>
    <message>
        <source>Settings files: %1, then %2
([General] section; keys are the long options without dashes, and query-key);
the command line and the environment take precedence over them.
</source>
        <translation>Archivos de ajustes: %1, luego %2
(sección [General]; las claves son las opciones largas sin guiones, y query-key);
la línea de órdenes y el entorno tienen prioridad sobre ellos.
</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Quorrin cannot start: a settings file is not valid.

%1</source>
        <translation>Quorrin no puede iniciarse: un archivo de ajustes no es válido.

%1</translation>
    </message>
    <message>
        <source>quorrin: %1
Try &apos;quorrin --help&apos;.
</source>
        <translation>quorrin: %1
Pruebe &apos;quorrin --help&apos;.
</translation>
    </message>
    <message>
        <source>quorrin: no display found (DISPLAY and WAYLAND_DISPLAY are not set), so the wizard cannot open its windows.
Start it from a desktop session, or use quorrin-cli in a terminal.
</source>
        <translation>quorrin: no se encontró ninguna pantalla (DISPLAY y WAYLAND_DISPLAY no están definidas), así que el asistente no puede abrir sus ventanas.
Inícielo desde una sesión de escritorio o use quorrin-cli en un terminal.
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
        <translation>uso: quorrin-cli gravity countries | locations PAÍS | lookup LUGAR [--country P] |
       add --location L --country P --value V | compute --latitude GRADOS --height M
       [--server URL] [--http-timeout S]
</translation>
    </message>
    <message>
        <source>degrees (north positive)</source>
        <translation>grados (norte positivo)</translation>
    </message>
    <message>
        <source>metres</source>
        <translation>metros</translation>
    </message>
    <message>
        <source>compute needs --latitude DEG and --height M</source>
        <translation>compute necesita --latitude GRADOS y --height M</translation>
    </message>
    <message>
        <source>--%1 needs a number in %2, not &apos;%3&apos;</source>
        <translation>--%1 necesita un número en %2, con punto decimal, no &apos;%3&apos;</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is in the gravity list for several countries; say which with --country COUNTRY</source>
        <translation>&apos;%1&apos; figura en la lista de gravedad para varios países; indique cuál con --country PAÍS</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is in the gravity list for several countries (%2); say which with --country COUNTRY</source>
        <translation>&apos;%1&apos; figura en la lista de gravedad para varios países (%2); indique cuál con --country PAÍS</translation>
    </message>
    <message>
        <source>a subcommand is needed</source>
        <translation>se necesita una suborden</translation>
    </message>
    <message>
        <source>compute takes only --latitude and --height</source>
        <translation>compute solo admite --latitude y --height</translation>
    </message>
    <message>
        <source>countries takes no argument</source>
        <translation>countries no admite argumentos</translation>
    </message>
    <message>
        <source>%1 takes one name (quote it when it has spaces)</source>
        <translation>%1 admite un nombre (entre comillas si tiene espacios)</translation>
    </message>
    <message>
        <source>the gravity list has no value for &apos;%1&apos; in &apos;%2&apos;</source>
        <translation>la lista de gravedad no tiene ningún valor para &apos;%1&apos; en &apos;%2&apos;</translation>
    </message>
    <message>
        <source>the gravity list has no value for &apos;%1&apos;</source>
        <translation>la lista de gravedad no tiene ningún valor para &apos;%1&apos;</translation>
    </message>
    <message>
        <source>add takes only --location, --country and --value</source>
        <translation>add solo admite --location, --country y --value</translation>
    </message>
    <message>
        <source>add needs --%1</source>
        <translation>add necesita --%1</translation>
    </message>
    <message>
        <source>unknown subcommand &apos;%1&apos;</source>
        <translation>suborden desconocida &apos;%1&apos;</translation>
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
        <translation>  gravity countries                 los países de la lista de gravedad
  gravity locations PAÍS            los lugares de la lista para PAÍS
  gravity lookup LUGAR [--country P]
                                    el valor de la gravedad de LUGAR (en P) en m/s2
  gravity add --location L --country P --value V
                                    añade un lugar (V de 9.7 a 9.91 m/s2, con punto)
  gravity compute --latitude GRADOS --height M
                                    gravedad normal a una latitud (norte positivo)
                                    y altura sobre el nivel del mar (fórmula WELMEC)
      opciones: --server URL (el servicio de la lista), --http-timeout S</translation>
    </message>
    <message>
        <source>the calibration journal is off</source>
        <translation>el diario de calibraciones está desactivado</translation>
    </message>
    <message>
        <source>calibration journal %1</source>
        <translation>diario de calibraciones %1</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>N.º</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>N.º de serie</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modelo</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Método</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Place</source>
        <translation>Lugar</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programa</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>argumento inesperado &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--format must be table, csv or json</source>
        <translation>--format debe ser table, csv o json</translation>
    </message>
    <message>
        <source>--since needs a date (2026-12-01) or a date and time (2026-12-01T08:00), not &apos;%1&apos;</source>
        <translation>--since necesita una fecha (2026-12-01) o una fecha y hora (2026-12-01T08:00), no &apos;%1&apos;</translation>
    </message>
    <message>
        <source>calibration journal %1: %2</source>
        <translation>diario de calibraciones %1: %2</translation>
    </message>
    <message>
        <source>No calibrations recorded.</source>
        <translation>No hay calibraciones registradas.</translation>
    </message>
    <message>
        <source>certificate needs a record number and --out FILE.pdf</source>
        <translation>certificate necesita un número de registro y --out ARCHIVO.pdf</translation>
    </message>
    <message>
        <source>--page-size must be A4 or Letter</source>
        <translation>--page-size debe ser A4 o Letter</translation>
    </message>
    <message>
        <source>no calibration record %1</source>
        <translation>no existe el registro de calibración %1</translation>
    </message>
    <message>
        <source>  history [--serial N] [--since DATE] [--format table|csv|json] [--journal PATH]
                                    the calibrations recorded in the journal, newest first</source>
        <translation>  history [--serial N] [--since FECHA] [--format table|csv|json] [--journal RUTA]
                                    las calibraciones anotadas en el diario, de la más reciente a la más antigua</translation>
    </message>
    <message>
        <source>  certificate ID --out FILE.pdf [--page-size A4|Letter] [--journal PATH]
                                    a one-page PDF of calibration record ID</source>
        <translation>  certificate N --out ARCHIVO.pdf [--page-size A4|Letter] [--journal RUTA]
                                    un PDF de una página con el registro de calibración N</translation>
    </message>
    <message>
        <source>usage: quorrin-cli COMMAND [OPTIONS]

commands:
</source>
        <translation>uso: quorrin-cli ORDEN [OPCIONES]

órdenes:
</translation>
    </message>
    <message>
        <source>--language CODE: the language of the texts, %1 (default: the system&apos;s)
</source>
        <translation>--language CODE: el idioma de los textos, %1 (por defecto: el del sistema)
</translation>
    </message>
    <message>
        <source>quorrin-cli Version %1</source>
        <translation>quorrin-cli versión %1</translation>
    </message>
    <message>
        <source>quorrin-cli: unknown command &apos;%1&apos;</source>
        <translation>quorrin-cli: orden desconocida &apos;%1&apos;</translation>
    </message>
    <message>
        <source>The scale did not finish the calibration within %1 seconds (--max-wait); the run was stopped.</source>
        <translation>La báscula no terminó la calibración en %1 segundos (--max-wait); se detuvo el proceso.</translation>
    </message>
    <message>
        <source>No serial ports were found on this computer.</source>
        <translation>No se encontró ningún puerto serie en este ordenador.</translation>
    </message>
    <message>
        <source>Scale&apos;s Serial Number:  %1</source>
        <translation>Número de serie de la báscula:  %1</translation>
    </message>
    <message>
        <source>Device: %1</source>
        <translation>Dispositivo: %1</translation>
    </message>
    <message>
        <source>--max-wait needs a number of seconds above 0, not &apos;%1&apos;</source>
        <translation>--max-wait necesita un número de segundos mayor que 0, no &apos;%1&apos;</translation>
    </message>
    <message>
        <source>calibrate needs one of --weight GRAMS or --gravity VALUE</source>
        <translation>calibrate necesita --weight GRAMOS o --gravity VALOR</translation>
    </message>
    <message>
        <source>--model must be one of: %1</source>
        <translation>--model debe ser uno de: %1</translation>
    </message>
    <message>
        <source>--weight needs whole grams, not &apos;%1&apos;</source>
        <translation>--weight necesita gramos enteros, no &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--gravity needs a number in m/s2, not &apos;%1&apos;</source>
        <translation>--gravity necesita un número en m/s2 (con punto decimal, p. ej. 9.81), no &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Scale&apos;s Serial Number:  %1 (%2)</source>
        <translation>Número de serie de la báscula:  %1 (%2)</translation>
    </message>
    <message>
        <source>no result within --max-wait</source>
        <translation>sin resultado dentro de --max-wait</translation>
    </message>
    <message>
        <source>Calibration record %1 (quorrin-cli certificate %1 --out FILE.pdf)</source>
        <translation>Registro de calibración %1 (quorrin-cli certificate %1 --out ARCHIVO.pdf)</translation>
    </message>
    <message>
        <source>  ports [--port PATH]...            the serial devices, in the order they are tried</source>
        <translation>  ports [--port RUTA]...            los dispositivos serie, en el orden en que se prueban</translation>
    </message>
    <message>
        <source>  detect [--port PATH]...           find the scale; print its serial number and device</source>
        <translation>  detect [--port RUTA]...           busca la báscula; muestra su número de serie y su dispositivo</translation>
    </message>
    <message>
        <source>  calibrate (--weight GRAMS | --gravity VALUE) [--model ROW] [--port PATH]... [--yes]
                      [--max-wait SECONDS] [--journal PATH|off]
                                    find the scale and calibrate it; --yes answers OK to every
                                    message, --model is a row of the wizard&apos;s model list (USA),
                                    --max-wait ends a run that has not finished after SECONDS
                                    (exit code 1; no limit by default)</source>
        <translation>  calibrate (--weight GRAMOS | --gravity VALOR) [--model FILA] [--port RUTA]... [--yes]
                      [--max-wait SEGUNDOS] [--journal RUTA|off]
                                    busca la báscula y la calibra; --yes responde Aceptar a cada
                                    mensaje, --model es una fila de la lista de modelos del
                                    asistente (USA), --max-wait termina un proceso que no ha
                                    acabado tras SEGUNDOS (código de salida 1; sin límite por
                                    defecto); VALOR con punto decimal</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Press Enter for OK... </source>
        <translation>Pulse Intro para Aceptar... </translation>
    </message>
    <message>
        <source>Congratulations! You have successfully calibrated your scale.</source>
        <translation>¡Enhorabuena! Ha calibrado correctamente su báscula.</translation>
    </message>
</context>
<context>
    <name>quorrin::CaliSuccessPage</name>
    <message>
        <source>Updating Scale Information...</source>
        <translation>Actualizando la información de la báscula...</translation>
    </message>
    <message>
        <source>Updating scale information, please wait...</source>
        <translation>Actualizando la información de la báscula, espere por favor...</translation>
    </message>
    <message>
        <source>Congratulations! You have successfully calibrated your scale.</source>
        <translation>¡Enhorabuena! Ha calibrado correctamente su báscula.</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Save &amp;Certificate...</source>
        <translation>Guardar &amp;certificado...</translation>
    </message>
    <message>
        <source>Successful Scale Calibration</source>
        <translation>Calibración de la báscula correcta</translation>
    </message>
    <message>
        <source>Save Certificate</source>
        <translation>Guardar certificado</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Archivos PDF (*.pdf)</translation>
    </message>
    <message>
        <source>The certificate could not be saved.

%1</source>
        <translation>No se pudo guardar el certificado.

%1</translation>
    </message>
</context>
<context>
    <name>quorrin::CalibrationOptionPage</name>
    <message>
        <source>Select Calibration Option</source>
        <translation>Elegir el método de calibración</translation>
    </message>
    <message>
        <source>Step 3 of 5:  Select a Calibration Method</source>
        <translation>Paso 3 de 5:  Elegir un método de calibración</translation>
    </message>
    <message>
        <source>Select an option to calibrate your scale:</source>
        <translation>Elija cómo calibrar su báscula:</translation>
    </message>
    <message>
        <source>I will use weights to calibrate my scale.</source>
        <translation>Calibraré mi báscula con pesas.</translation>
    </message>
    <message>
        <source>I will use gravity factor adjustment.</source>
        <translation>Ajustaré la báscula a la aceleración de la gravedad.</translation>
    </message>
    <message>
        <source>Scale&apos;s Serial Number:  %1</source>
        <translation>Número de serie de la báscula:  %1</translation>
    </message>
</context>
<context>
    <name>quorrin::DisplayValuePage</name>
    <message>
        <source>Provide Weight Details</source>
        <translation>Datos del peso</translation>
    </message>
    <message>
        <source>Step 4 of 5:  Provide Weight Details</source>
        <translation>Paso 4 de 5:  Datos del peso</translation>
    </message>
    <message>
        <source>I am using a defined weight for remote calibration and the exact weight is:</source>
        <translation>Uso un peso conocido para la calibración remota y su peso exacto es:</translation>
    </message>
    <message>
        <source>grams</source>
        <translation>gramos</translation>
    </message>
    <message>
        <source>I&apos;ll choose an object from the list.*</source>
        <translation>Elegiré un objeto de la lista.*</translation>
    </message>
    <message>
        <source>Then select:</source>
        <translation>Después elija:</translation>
    </message>
    <message>
        <source>4 Cans of Regular Coca Cola</source>
        <translation>4 latas de Coca-Cola normal</translation>
    </message>
    <message>
        <source>4 Cans of Regular Pepsi</source>
        <translation>4 latas de Pepsi normal</translation>
    </message>
    <message>
        <source>*Not available in this version yet.</source>
        <translation>*Aún no disponible en esta versión.</translation>
    </message>
    <message>
        <source>Orvane Scale&apos;s Serial Number:  %1</source>
        <translation>Número de serie de la báscula Orvane:  %1</translation>
    </message>
    <message>
        <source>Please make sure that you will be using a weight that is between %1-%2</source>
        <translation>Asegúrese de usar un peso de entre %1 y %2 gramos (gramos enteros, sin coma).</translation>
    </message>
    <message>
        <source>You have chosen weights for remote calibration.<byte value="xd"/>
<byte value="xd"/>
Object weight:  %1 grams<byte value="xd"/>
Remove any weight on the scale. Prepare weights for remote calibration and make sure that this weight is correct.<byte value="xd"/>
<byte value="xd"/>
Click Next to proceed with remote calibration or Back to change the above value.</source>
        <translation>Ha elegido la calibración remota con pesas.<byte value="xd"/>
<byte value="xd"/>
Peso del objeto:  %1 gramos<byte value="xd"/>
Retire cualquier peso de la báscula. Prepare las pesas para la calibración remota y compruebe que este peso es correcto.<byte value="xd"/>
<byte value="xd"/>
Haga clic en «Siguiente» para continuar con la calibración remota o en «Atrás» para cambiar el valor anterior.</translation>
    </message>
</context>
<context>
    <name>quorrin::ErrorScaleComPage</name>
    <message>
        <source>Error Communicating with the Scale</source>
        <translation>Error de comunicación con la báscula</translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation>&amp;Reintentar</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
</context>
<context>
    <name>quorrin::GravityComputeDialog</name>
    <message>
        <source>Compute Gravity</source>
        <translation>Calcular la gravedad</translation>
    </message>
    <message>
        <source>&amp;Latitude in degrees, north positive:</source>
        <translation>&amp;Latitud en grados, norte positivo (p. ej. 40.42):</translation>
    </message>
    <message>
        <source>&amp;Height above sea level in metres:</source>
        <translation>&amp;Altura sobre el nivel del mar en metros:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Invalid Latitude</source>
        <translation>Latitud no válida</translation>
    </message>
    <message>
        <source>Invalid Height</source>
        <translation>Altura no válida</translation>
    </message>
</context>
<context>
    <name>quorrin::GravityFactorPage</name>
    <message>
        <source>Select A Gravity Zone</source>
        <translation>Elegir una zona de gravedad</translation>
    </message>
    <message>
        <source>Step 4 of 5:  Select your current geographical location</source>
        <translation>Paso 4 de 5:  Elija su ubicación geográfica actual</translation>
    </message>
    <message>
        <source>Please choose:</source>
        <translation>Elija:</translation>
    </message>
    <message>
        <source>Select your country and location. If not available, select the city or location closest to yours.</source>
        <translation>Elija su país y su lugar. Si no aparece, elija la ciudad o el lugar más cercano al suyo.</translation>
    </message>
    <message>
        <source>Country:</source>
        <translation>País:</translation>
    </message>
    <message>
        <source>City/Location:</source>
        <translation>Ciudad/lugar:</translation>
    </message>
    <message>
        <source>Input the gravity value of your country or location.  Please do this only if you are sure of the value.</source>
        <translation>Introducir el valor de la gravedad de su país o lugar. Hágalo solo si está seguro del valor.</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>Lugar:</translation>
    </message>
    <message>
        <source>Gravity Value:</source>
        <translation>Valor (punto decimal):</translation>
    </message>
    <message>
        <source>Enter your local gravity factor in m/s2.</source>
        <translation>Introduzca la aceleración local de la gravedad en m/s2, con punto decimal (p. ej. 9.8100).</translation>
    </message>
    <message>
        <source>m/s2</source>
        <translation>m/s2</translation>
    </message>
    <message>
        <source>C&amp;ompute...</source>
        <translation>&amp;Calcular...</translation>
    </message>
    <message>
        <source>Orvane Scale&apos;s Serial Number:  %1</source>
        <translation>Número de serie de la báscula Orvane:  %1</translation>
    </message>
    <message>
        <source>No Location Selected</source>
        <translation>Ningún lugar elegido</translation>
    </message>
    <message>
        <source>Please select your location.</source>
        <translation>Elija su lugar.</translation>
    </message>
    <message>
        <source>Data Available</source>
        <translation>Datos disponibles</translation>
    </message>
    <message>
        <source>We have available data for your location.<byte value="xd"/>
It is recommended you use this data.</source>
        <translation>Disponemos de datos para su lugar.<byte value="xd"/>
Le recomendamos que use estos datos.</translation>
    </message>
    <message>
        <source>No Gravity Value</source>
        <translation>Sin valor de gravedad</translation>
    </message>
    <message>
        <source>The gravity list gave no valid gravity value for %1 (values range from 9.7000 to 9.9100 m/s2), so the scale cannot be calibrated with it. Please try again, or choose another location.</source>
        <translation>La lista de gravedad no dio ningún valor válido para %1 (los valores van de 9.7000 a 9.9100 m/s2), así que la báscula no se puede calibrar con él. Inténtelo de nuevo o elija otro lugar.</translation>
    </message>
    <message>
        <source>Invalid Character</source>
        <translation>Carácter no válido</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be used with the gravity list: the character &quot;%2&quot; is not in its character set (Windows-1252). Please write it without that character.</source>
        <translation>«%1» no se puede usar con la lista de gravedad: el carácter «%2» no está en su juego de caracteres (Windows-1252). Escríbalo sin ese carácter.</translation>
    </message>
    <message>
        <source>You have chosen gravity factor adjustment for remote calibration.<byte value="xd"/>
<byte value="xd"/>
Location &amp; Country:  %1, %2<byte value="xd"/>
Please make sure that these values are correct.<byte value="xd"/>
<byte value="xd"/>
Click Next to proceed with remote calibration or Back to change the above value.</source>
        <translation>Ha elegido el ajuste por la aceleración de la gravedad para la calibración remota.<byte value="xd"/>
<byte value="xd"/>
Lugar y país:  %1, %2<byte value="xd"/>
Compruebe que estos valores son correctos.<byte value="xd"/>
<byte value="xd"/>
Haga clic en «Siguiente» para continuar con la calibración remota o en «Atrás» para cambiar los valores anteriores.</translation>
    </message>
</context>
<context>
    <name>quorrin::HelpPage</name>
    <message>
        <source>Quorrin Help</source>
        <translation>Ayuda de Quorrin</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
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
        <translation>Cómo funciona la calibración remota<byte value="xd"/>
<byte value="xd"/>
Puede calibrar su báscula a distancia de dos maneras:<byte value="xd"/>
1.) con pesas patrón u objetos, para ajustar la lectura de la báscula, o 2.) ajustando su báscula a la aceleración local de la gravedad.<byte value="xd"/>
<byte value="xd"/>
La primera manera requiere objetos cuyo peso esté dentro del intervalo que admite su báscula, y debe conocer su peso exacto. También puede elegir un objeto de nuestra lista; en ese caso no necesita conocer su peso exacto, porque ya está definido en el programa. Asegúrese de usar los objetos correctos e indique el peso exacto si hace falta.<byte value="xd"/>
<byte value="xd"/>
También puede ajustar la lectura de su báscula según la aceleración local de la gravedad. La gravedad influye en el peso que indica la báscula: determina la fuerza que el objeto ejerce sobre ella, es decir, su peso. Hemos incluido las principales ciudades y lugares para que elija. Si su lugar no está en la lista, consulte el valor correcto en el centro de metrología de su zona o elija de la lista el lugar más cercano al suyo.<byte value="xd"/>
<byte value="xd"/>
Antes de la calibración remota, compruebe que cumple todos los requisitos.<byte value="xd"/>
<byte value="xd"/>
Requisitos de peso para la calibración remota<byte value="xd"/>
<byte value="xd"/>
Si calibra a distancia con pesas, asegúrese de que el peso del objeto que vaya a usar es adecuado para su báscula.<byte value="xd"/>
Básculas Orvane de 5 kg de capacidad: un objeto de 1.250 a 5.000 gramos.<byte value="xd"/>
Otras básculas postales de 2 kg de capacidad: un objeto de 500 a 2.000 gramos.<byte value="xd"/>
Básculas postales de 3 kg de capacidad: un objeto de 750 a 3.000 gramos.<byte value="xd"/>
Indique en el programa el peso exacto del objeto para que la calibración sea más precisa.</translation>
    </message>
</context>
<context>
    <name>quorrin::NotConnectedPage</name>
    <message>
        <source>No Internet Connection</source>
        <translation>Sin conexión a Internet</translation>
    </message>
    <message>
        <source>&amp;Okay</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>Please connect your computer to the Internet first to proceed with scale update.</source>
        <translation>Conecte primero su ordenador a Internet para continuar con la actualización de la báscula.</translation>
    </message>
</context>
<context>
    <name>quorrin::QuitPage</name>
    <message>
        <source>Quit Calibration</source>
        <translation>Salir de la calibración</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Are you sure you want to quit calibrating your scale?</source>
        <translation>¿Seguro que desea dejar de calibrar su báscula?</translation>
    </message>
</context>
<context>
    <name>quorrin::ReadScalePage</name>
    <message>
        <source>Select Model and Connect Scale to PC</source>
        <translation>Elegir el modelo y conectar la báscula al PC</translation>
    </message>
    <message>
        <source>Checking Scale Connection to Computer....</source>
        <translation>Comprobando la conexión de la báscula con el ordenador....</translation>
    </message>
    <message>
        <source>Step 1 of 5:  Select Scale Model and Connect Scale to Computer</source>
        <translation>Paso 1 de 5:  Elegir el modelo y conectar la báscula al ordenador</translation>
    </message>
    <message>
        <source>1.  Select model of your scale:</source>
        <translation>1.  Elija el modelo de su báscula:</translation>
    </message>
    <message>
        <source>Orvane Scale</source>
        <translation>Báscula Orvane</translation>
    </message>
    <message>
        <source>Other Postal Scale</source>
        <translation>Otra báscula postal</translation>
    </message>
    <message>
        <source>2.  Connect your scale to any available serial port      to your computer using the RS-232 cable and        turn it on. Remove any object on the scale.</source>
        <translation>2.  Conecte su báscula a cualquier puerto serie libre de su ordenador con el cable RS-232 y enciéndala. Retire cualquier objeto de la báscula.</translation>
    </message>
    <message>
        <source>3.  Click Next button to continue.</source>
        <translation>3.  Haga clic en «Siguiente» para continuar.</translation>
    </message>
    <message>
        <source>No Model Selected</source>
        <translation>Ningún modelo elegido</translation>
    </message>
    <message>
        <source>Please select scale model.</source>
        <translation>Elija el modelo de la báscula.</translation>
    </message>
    <message>
        <source>... and %1 more.</source>
        <translation>... y %1 más.</translation>
    </message>
</context>
<context>
    <name>quorrin::RequirementsPage</name>
    <message>
        <source>Requirements for Quorrin</source>
        <translation>Requisitos de Quorrin</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>Si&amp;guiente</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Ay&amp;uda</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>The following are required for remote calibration:<byte value="xd"/>
<byte value="xd"/>
*Weights - if calibrating scale using weights, it is required that you know the exact weight of object that you will be using. There is a weight requirement for different scale models. Click Help button to know more about this.<byte value="xd"/>
<byte value="xd"/>
*Gravity Factor - we have listed major countries and locations for you to choose from.  For best results, you can consult your local metrological station for your local gravity value. Provide your local gravity factor in units of m/s2.<byte value="xd"/>
<byte value="xd"/>
*Scale - make sure that your scale is capable of remote calibration. You will also need its RS-232 interface cable.</source>
        <translation>Para la calibración remota se necesita lo siguiente:<byte value="xd"/>
<byte value="xd"/>
*Pesas - si calibra la báscula con pesas, debe conocer el peso exacto del objeto que vaya a usar. Cada modelo de báscula admite un intervalo de pesos distinto. Haga clic en el botón «Ayuda» para saber más.<byte value="xd"/>
<byte value="xd"/>
*Aceleración de la gravedad - hemos incluido los principales países y lugares para que elija. Para obtener el mejor resultado, consulte el valor local de la gravedad en el centro de metrología de su zona. Indique la aceleración local de la gravedad en m/s2.<byte value="xd"/>
<byte value="xd"/>
*Báscula - asegúrese de que su báscula admite la calibración remota. También necesitará su cable de interfaz RS-232.</translation>
    </message>
</context>
<context>
    <name>quorrin::ScaleDataPage</name>
    <message>
        <source>Calibrate Scale</source>
        <translation>Calibrar la báscula</translation>
    </message>
    <message>
        <source>Step 5 of 5:  Calibrate Scale</source>
        <translation>Paso 5 de 5:  Calibrar la báscula</translation>
    </message>
</context>
<context>
    <name>quorrin::StartUpPage</name>
    <message>
        <source>Loading, please wait....</source>
        <translation>Cargando, espere por favor....</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versión %1</translation>
    </message>
</context>
<context>
    <name>quorrin::StepPage</name>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Atrás</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Ay&amp;uda</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>Si&amp;guiente</translation>
    </message>
</context>
<context>
    <name>quorrin::WelcomePage</name>
    <message>
        <source>&amp;Next</source>
        <translation>Si&amp;guiente</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Ay&amp;uda</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Welcome to Quorrin! This application program lets you calibrate your scale using weights or by adjusting your scale according to your current location. Scale calibration is made easier with this application program. It also ensures scale precision because exact weights will be used to calibrate scale and with its new feature - this Quorrin can calibrate your scale depending on your present location. Because gravity varies in different locations, scale reading also varies.</source>
        <translation>¡Bienvenido a Quorrin! Este programa le permite calibrar su báscula con pesas o ajustarla según el lugar donde se encuentra. Con él, calibrar la báscula resulta más sencillo. También asegura la precisión de la báscula, porque la calibración se hace con pesos exactos, y con su nueva función Quorrin puede calibrar su báscula según su ubicación actual. Como la gravedad cambia de un lugar a otro, la lectura de la báscula también cambia.</translation>
    </message>
</context>
<context>
    <name>rules</name>
    <message>
        <source>No Weight</source>
        <translation>Sin peso</translation>
    </message>
    <message>
        <source>Please enter the exact weight of the object you placed on the scale.</source>
        <translation>Introduzca el peso exacto del objeto que ha colocado sobre la báscula.</translation>
    </message>
    <message>
        <source>Invalid Weight</source>
        <translation>Peso no válido</translation>
    </message>
    <message>
        <source>Please enter a valid weight from %1-%2 grams.</source>
        <translation>Introduzca un peso válido de %1 a %2 gramos.</translation>
    </message>
    <message>
        <source>Invalid Gravity Value</source>
        <translation>Valor de gravedad no válido</translation>
    </message>
    <message>
        <source>Gravity values range only from 9.7000 to 9.9100. Please input again.</source>
        <translation>Los valores de gravedad solo van de 9.7000 a 9.9100 (con punto decimal). Vuelva a introducirlo.</translation>
    </message>
    <message>
        <source>No Country</source>
        <translation>Sin país</translation>
    </message>
    <message>
        <source>Please enter a country.</source>
        <translation>Introduzca un país.</translation>
    </message>
    <message>
        <source>No Location</source>
        <translation>Sin lugar</translation>
    </message>
    <message>
        <source>Please enter a location.</source>
        <translation>Introduzca un lugar.</translation>
    </message>
    <message>
        <source>The latitude must lie from -90 to 90 degrees (north positive, south negative).</source>
        <translation>La latitud debe estar entre -90 y 90 grados (norte positivo, sur negativo).</translation>
    </message>
    <message>
        <source>The height must lie from -500 to 9000 metres above sea level.</source>
        <translation>La altura debe estar entre -500 y 9000 metros sobre el nivel del mar.</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>CalibrationRun</name>
    <message>
        <source>the serial link was busy with another exchange</source>
        <translation>la liaison série était occupée par un autre échange</translation>
    </message>
    <message>
        <source>could not write to the scale on %1 (%2)</source>
        <translation>impossible d&apos;écrire vers la balance sur %1 (%2)</translation>
    </message>
    <message>
        <source>the connection to the scale on %1 was lost (%2)</source>
        <translation>la connexion avec la balance sur %1 a été perdue (%2)</translation>
    </message>
    <message>
        <source>the scale refused the calibration command</source>
        <translation>la balance a refusé la commande d&apos;étalonnage</translation>
    </message>
    <message>
        <source>no answer from the scale</source>
        <translation>pas de réponse de la balance</translation>
    </message>
    <message>
        <source>no answer from the scale to the status request</source>
        <translation>pas de réponse de la balance à la demande d&apos;état</translation>
    </message>
    <message>
        <source>Calibration Status:  Scale is preparing for remote calibration.</source>
        <translation>État de l&apos;étalonnage&#xa0;:  la balance se prépare à l&apos;étalonnage à distance.</translation>
    </message>
    <message>
        <source>Calibration Status:  Scale is now ready to get weight of the object.</source>
        <translation>État de l&apos;étalonnage&#xa0;:  la balance est prête à mesurer le poids de l&apos;objet.</translation>
    </message>
    <message>
        <source>Calibration Status:  Calibrating scale...</source>
        <translation>État de l&apos;étalonnage&#xa0;:  étalonnage de la balance en cours...</translation>
    </message>
    <message>
        <source>Calibration Status:  Successful calibration!</source>
        <translation>État de l&apos;étalonnage&#xa0;:  étalonnage réussi&#xa0;!</translation>
    </message>
    <message>
        <source>Calibration Status: Waiting for information from scale.</source>
        <translation>État de l&apos;étalonnage&#xa0;: en attente d&apos;informations de la balance.</translation>
    </message>
    <message>
        <source>Successful Calibration</source>
        <translation>Étalonnage réussi</translation>
    </message>
    <message>
        <source>You have successfully calibrated your scale using gravity factor adjustment!</source>
        <translation>Vous avez étalonné votre balance avec succès par ajustage sur l&apos;accélération de la pesanteur&#xa0;!</translation>
    </message>
    <message>
        <source>You have successfully calibrated your scale using weights!<byte value="xd"/>
You may now remove the weights on the scale.</source>
        <translation>Vous avez étalonné votre balance avec succès à l&apos;aide de poids&#xa0;!<byte value="xd"/>
Vous pouvez maintenant retirer les poids de la balance.</translation>
    </message>
    <message>
        <source>Prepare Weights</source>
        <translation>Préparer les poids</translation>
    </message>
    <message>
        <source>Prepare objects to be used as weights. Then Click Okay when ready.</source>
        <translation>Préparez les objets qui serviront de poids. Cliquez ensuite sur OK quand vous êtes prêt.</translation>
    </message>
    <message>
        <source>Place Weight</source>
        <translation>Poser le poids</translation>
    </message>
    <message>
        <source>Place weight on scale. Then click Okay to continue.</source>
        <translation>Posez le poids sur la balance. Cliquez ensuite sur OK pour continuer.</translation>
    </message>
    <message>
        <source>A communication error with your scale was encountered. Please make sure that your scale is connected to your computer and that it is turned on.</source>
        <translation>Une erreur de communication avec votre balance est survenue. Vérifiez que la balance est reliée à votre ordinateur et qu&apos;elle est allumée.</translation>
    </message>
</context>
<context>
    <name>Certificate</name>
    <message>
        <source>Gravity factor</source>
        <translation>Accélération de la pesanteur</translation>
    </message>
    <message>
        <source>Weights</source>
        <translation>Poids</translation>
    </message>
    <message>
        <source>quorrin-cli (terminal), version %1</source>
        <translation>quorrin-cli (terminal), version %1</translation>
    </message>
    <message>
        <source>Quorrin wizard, version %1</source>
        <translation>Assistant Quorrin, version %1</translation>
    </message>
    <message>
        <source>failed: %1</source>
        <translation>échec&#xa0;: %1</translation>
    </message>
    <message>
        <source>success</source>
        <translation>réussi</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>échec</translation>
    </message>
    <message>
        <source>abandoned</source>
        <translation>abandonné</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>interrompu</translation>
    </message>
    <message>
        <source>running</source>
        <translation>en cours</translation>
    </message>
    <message>
        <source>Calibration Record %1</source>
        <translation>Procès-verbal d&apos;étalonnage %1</translation>
    </message>
    <message>
        <source>%1: cannot write the PDF</source>
        <translation>%1&#xa0;: impossible d&apos;écrire le PDF</translation>
    </message>
    <message>
        <source>Calibration Record</source>
        <translation>Procès-verbal d&apos;étalonnage</translation>
    </message>
    <message>
        <source>Electronic postal scale calibrated with Quorrin</source>
        <translation>Balance postale électronique étalonnée avec Quorrin</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Procès-verbal</translation>
    </message>
    <message>
        <source>No. %1</source>
        <translation>N° %1</translation>
    </message>
    <message>
        <source>not kept in a calibration journal</source>
        <translation>non conservé dans un journal d&apos;étalonnage</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>Numéro de série</translation>
    </message>
    <message>
        <source>Model row</source>
        <translation>Ligne du modèle</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Méthode</translation>
    </message>
    <message>
        <source>Gravity</source>
        <translation>Pesanteur</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>Poids</translation>
    </message>
    <message>
        <source>Place</source>
        <translation>Lieu</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>Début</translation>
    </message>
    <message>
        <source>Ended</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Périphérique</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programme</translation>
    </message>
    <message>
        <source>Frames exchanged with the scale</source>
        <translation>Trames échangées avec la balance</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>N°</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Frame sent (hex)</source>
        <translation>Trame envoyée (hex)</translation>
    </message>
    <message>
        <source>Reply</source>
        <translation>Réponse</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucune</translation>
    </message>
    <message>
        <source>... and %1 more frames, listed in the calibration journal.</source>
        <translation>... et %1 autres trames, consignées dans le journal d&apos;étalonnage.</translation>
    </message>
    <message>
        <source>Technician&apos;s signature</source>
        <translation>Signature du technicien</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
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
        <translation>utilisation&#xa0;: quorrin [OPTIONS]
Étalonne une balance postale électronique par son câble RS-232.

  --server URL        service de la liste de pesanteur (QUORRIN_SERVER_URL)
                      par défaut %1
  --probe-url URL     adresse de la vérification Internet au démarrage (QUORRIN_PROBE_URL)
                      par défaut %2
  --port CHEMIN       périphérique série à essayer au lieu des ports de la machine&#xa0;;
                      répétable (QUORRIN_PORTS, séparés par &apos;:&apos;)
  --http-timeout S    délai d&apos;un échange avec le service, en secondes (30 par défaut)
  --journal CHEMIN    journal d&apos;étalonnage, ou &apos;off&apos; (QUORRIN_JOURNAL)
                      par défaut %4
  --language CODE     langue des textes&#xa0;: %3 (par défaut&#xa0;: celle du système)
  --help, --version

QUORRIN_QUERY_KEY définit la clé de requête&#xa0;; elle n&apos;est jamais lue sur la ligne de commande.

</translation>
    </message>
    <message>
        <source>Quorrin Version %1</source>
        <translation>Quorrin version %1</translation>
    </message>
</context>
<context>
    <name>GravityList</name>
    <message>
        <source>Error: %1</source>
        <translation>Erreur&#xa0;: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be sent to the gravity list: the character &quot;%2&quot; is not in its character set (Windows-1252). Please write it without that character.</source>
        <translation>« %1 » ne peut pas être envoyé à la liste de pesanteur&#xa0;: le caractère « %2 » ne figure pas dans son jeu de caractères (Windows-1252). Veuillez l&apos;écrire sans ce caractère.</translation>
    </message>
    <message>
        <source>Type mismatch</source>
        <translation>Type incompatible</translation>
    </message>
</context>
<context>
    <name>Journal</name>
    <message>
        <source>typed</source>
        <translation>saisi</translation>
    </message>
    <message>
        <source>computed from latitude and height</source>
        <translation>calculé d&apos;après la latitude et l&apos;altitude</translation>
    </message>
    <message>
        <source>from the list</source>
        <translation>de la liste</translation>
    </message>
    <message>
        <source>%1 (from the list)</source>
        <translation>%1 (de la liste)</translation>
    </message>
</context>
<context>
    <name>JournalRecorder</name>
    <message>
        <source>This calibration could not be recorded in the calibration journal (%1: %2). The calibration itself is not affected.</source>
        <translation>Cet étalonnage n&apos;a pas pu être consigné dans le journal d&apos;étalonnage (%1&#xa0;: %2). L&apos;étalonnage lui-même n&apos;est pas affecté.</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>unknown language &apos;%1&apos;; the languages are %2</source>
        <translation>langue inconnue &apos;%1&apos;&#xa0;; les langues disponibles sont %2</translation>
    </message>
</context>
<context>
    <name>Options</name>
    <message>
        <source>unknown option %1</source>
        <translation>option inconnue %1</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>argument inattendu &apos;%1&apos;</translation>
    </message>
    <message>
        <source>unknown option --%1</source>
        <translation>option inconnue --%1</translation>
    </message>
    <message>
        <source>--%1 takes no value</source>
        <translation>--%1 n&apos;accepte pas de valeur</translation>
    </message>
    <message>
        <source>--%1 needs a value</source>
        <translation>--%1 demande une valeur</translation>
    </message>
    <message>
        <source>--%1 given twice</source>
        <translation>--%1 donné deux fois</translation>
    </message>
</context>
<context>
    <name>PortDiscovery</name>
    <message>
        <source>the serial link was busy with another exchange</source>
        <translation>la liaison série était occupée par un autre échange</translation>
    </message>
    <message>
        <source>%1: the scale&apos;s answer was incomplete (%2 bytes of %3).</source>
        <translation>%1&#xa0;: la réponse de la balance était incomplète (%2 octets sur %3).</translation>
    </message>
    <message>
        <source>Trying %1 (%2 of %3)...</source>
        <translation>Essai de %1 (%2 sur %3)...</translation>
    </message>
    <message>
        <source>No serial ports were found on this computer. Connect the scale&apos;s cable, or name its device with --port (for example --port %1).</source>
        <translation>Aucun port série n&apos;a été trouvé sur cet ordinateur. Branchez le câble de la balance, ou indiquez son périphérique avec --port (par exemple --port %1).</translation>
    </message>
    <message>
        <source>%1: permission denied. The port belongs to the group %2: add your user to it (sudo usermod -aG %2 $USER), then log out and in again.</source>
        <translation>%1&#xa0;: permission refusée. Le port appartient au groupe %2&#xa0;: ajoutez-y votre utilisateur (sudo usermod -aG %2 $USER), puis fermez la session et rouvrez-la.</translation>
    </message>
    <message>
        <source>%1: permission denied. Add your user to the group that owns the port (usually dialout: sudo usermod -aG dialout $USER), then log out and in again.</source>
        <translation>%1&#xa0;: permission refusée. Ajoutez votre utilisateur au groupe propriétaire du port (en général dialout&#xa0;: sudo usermod -aG dialout $USER), puis fermez la session et rouvrez-la.</translation>
    </message>
    <message>
        <source>%1: in use by another program. Close that program and try again.</source>
        <translation>%1&#xa0;: utilisé par un autre programme. Fermez ce programme et réessayez.</translation>
    </message>
    <message>
        <source>%1: no such device. Check that the cable or adapter is plugged in.</source>
        <translation>%1&#xa0;: périphérique introuvable. Vérifiez que le câble ou l&apos;adaptateur est branché.</translation>
    </message>
    <message>
        <source>%1: not a serial port (%2).</source>
        <translation>%1&#xa0;: ce n&apos;est pas un port série (%2).</translation>
    </message>
    <message>
        <source>%1: no answer.</source>
        <translation>%1&#xa0;: pas de réponse.</translation>
    </message>
    <message>
        <source>%1 (not a valid serial number).</source>
        <translation>%1 (ce n&apos;est pas un numéro de série valide).</translation>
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
        <translation>Un autre échange avec le serveur est encore en cours.</translation>
    </message>
    <message>
        <source>The server did not answer within %1 seconds.</source>
        <translation>Le serveur n&apos;a pas répondu dans les %1 secondes.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is larger than %1 bytes.</source>
        <translation>La réponse du serveur dépasse %1 octets.</translation>
    </message>
    <message>
        <source>The server&apos;s answer broke off after %1 of %2 bytes.</source>
        <translation>La réponse du serveur s&apos;est interrompue après %1 octets sur %2.</translation>
    </message>
    <message>
        <source>The statement contains the character &quot;%1&quot;, which cannot be sent to the server.</source>
        <translation>L&apos;instruction contient le caractère « %1 », qui ne peut pas être envoyé au serveur.</translation>
    </message>
    <message>
        <source>No query key is set.</source>
        <translation>Aucune clé de requête n&apos;est définie.</translation>
    </message>
    <message>
        <source>No response from server</source>
        <translation>Pas de réponse du serveur</translation>
    </message>
    <message>
        <source>Overflow</source>
        <translation>Dépassement de capacité</translation>
    </message>
</context>
<context>
    <name>SerialLink</name>
    <message>
        <source>the port is not open</source>
        <translation>le port n&apos;est pas ouvert</translation>
    </message>
    <message>
        <source>the request did not leave the computer</source>
        <translation>la demande n&apos;est pas sortie de l&apos;ordinateur</translation>
    </message>
    <message>
        <source>the port is already open</source>
        <translation>le port est déjà ouvert</translation>
    </message>
    <message>
        <source>no such device</source>
        <translation>périphérique introuvable</translation>
    </message>
    <message>
        <source>in use by another program</source>
        <translation>utilisé par un autre programme</translation>
    </message>
    <message>
        <source>the port closed while writing</source>
        <translation>le port s&apos;est fermé pendant l&apos;écriture</translation>
    </message>
    <message>
        <source>the device hung up</source>
        <translation>le périphérique a raccroché</translation>
    </message>
    <message>
        <source>system error %1</source>
        <translation>erreur système %1</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>--%1: not an http URL: %2</source>
        <translation>--%1: pas une URL http&#xa0;: %2</translation>
    </message>
    <message>
        <source>--port: a device path is needed, for example %1</source>
        <translation>--port: un chemin de périphérique est requis, par exemple %1</translation>
    </message>
    <message>
        <source>--http-timeout: seconds from 0 to 3600 expected, not &apos;%1&apos;</source>
        <translation>--http-timeout: secondes de 0 à 3600 attendues, et non &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--journal: a file path or &apos;off&apos; is needed</source>
        <translation>--journal: un chemin de fichier ou &apos;off&apos; est requis</translation>
    </message>
    <message>
        <source>unknown option --%1</source>
        <translation>option inconnue --%1</translation>
    </message>
    <message>
        <source>QUORRIN_SERVER_URL: not an http URL: %1</source>
        <translation>QUORRIN_SERVER_URL&#xa0;: pas une URL http&#xa0;: %1</translation>
    </message>
    <message>
        <source>QUORRIN_PROBE_URL: not an http URL: %1</source>
        <translation>QUORRIN_PROBE_URL&#xa0;: pas une URL http&#xa0;: %1</translation>
    </message>
    <message>
        <source>QUORRIN_QUERY_KEY is set but empty</source>
        <translation>QUORRIN_QUERY_KEY est défini mais vide</translation>
    </message>
    <message>
        <source>QUORRIN_JOURNAL is set but empty</source>
        <translation>QUORRIN_JOURNAL est défini mais vide</translation>
    </message>
</context>
<context>
    <name>SettingsFiles</name>
    <message>
        <source>%1: malformed section heading %2</source>
        <translation>%1&#xa0;: en-tête de section mal formé %2</translation>
    </message>
    <message>
        <source>%1: unknown section %2 (the settings go under [General])</source>
        <translation>%1&#xa0;: section inconnue %2 (les réglages vont sous [General])</translation>
    </message>
    <message>
        <source>%1: &apos;setting=value&apos; expected, not &apos;%2&apos;</source>
        <translation>%1&#xa0;: &apos;réglage=valeur&apos; attendu, et non &apos;%2&apos;</translation>
    </message>
    <message>
        <source>%1: %2: settings go under a [General] heading</source>
        <translation>%1&#xa0;: %2&#xa0;: les réglages vont sous un en-tête [General]</translation>
    </message>
    <message>
        <source>%1: %2: unbalanced quotes</source>
        <translation>%1&#xa0;: %2&#xa0;: guillemets non appariés</translation>
    </message>
    <message>
        <source>a comma-separated list of device paths expected, not &apos;%1&apos;</source>
        <translation>une liste de chemins de périphériques séparés par des virgules est attendue, et non &apos;%1&apos;</translation>
    </message>
    <message>
        <source>is empty</source>
        <translation>est vide</translation>
    </message>
    <message>
        <source>unknown setting</source>
        <translation>réglage inconnu</translation>
    </message>
    <message>
        <source>Settings files: %1, then %2
([General] section; keys are the long options without dashes, and query-key);
the command line and the environment take precedence over them.
</source>
        <translation>Fichiers de réglages&#xa0;: %1, puis %2
(section [General]&#xa0;; les clés sont les options longues sans tirets, plus query-key)&#xa0;;
la ligne de commande et l&apos;environnement priment sur eux.
</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Quorrin cannot start: a settings file is not valid.

%1</source>
        <translation>Quorrin ne peut pas démarrer&#xa0;: un fichier de réglages n&apos;est pas valide.

%1</translation>
    </message>
    <message>
        <source>quorrin: %1
Try &apos;quorrin --help&apos;.
</source>
        <translation>quorrin&#xa0;: %1
Essayez &apos;quorrin --help&apos;.
</translation>
    </message>
    <message>
        <source>quorrin: no display found (DISPLAY and WAYLAND_DISPLAY are not set), so the wizard cannot open its windows.
Start it from a desktop session, or use quorrin-cli in a terminal.
</source>
        <translation>quorrin&#xa0;: aucun affichage trouvé (DISPLAY et WAYLAND_DISPLAY ne sont pas définis), l&apos;assistant ne peut donc pas ouvrir ses fenêtres.
Lancez-le depuis une session de bureau, ou utilisez quorrin-cli dans un terminal.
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
        <translation>utilisation&#xa0;: quorrin-cli gravity countries | locations PAYS | lookup LIEU [--country P] |
       add --location L --country P --value V | compute --latitude DEG --height M
       [--server URL] [--http-timeout S]
</translation>
    </message>
    <message>
        <source>degrees (north positive)</source>
        <translation>degrés (nord positif)</translation>
    </message>
    <message>
        <source>metres</source>
        <translation>mètres</translation>
    </message>
    <message>
        <source>compute needs --latitude DEG and --height M</source>
        <translation>compute demande --latitude DEG et --height M</translation>
    </message>
    <message>
        <source>--%1 needs a number in %2, not &apos;%3&apos;</source>
        <translation>--%1 demande un nombre en %2, avec un point décimal, et non &apos;%3&apos;</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is in the gravity list for several countries; say which with --country COUNTRY</source>
        <translation>&apos;%1&apos; figure dans la liste de pesanteur pour plusieurs pays&#xa0;; précisez lequel avec --country PAYS</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is in the gravity list for several countries (%2); say which with --country COUNTRY</source>
        <translation>&apos;%1&apos; figure dans la liste de pesanteur pour plusieurs pays (%2)&#xa0;; précisez lequel avec --country PAYS</translation>
    </message>
    <message>
        <source>a subcommand is needed</source>
        <translation>une sous-commande est requise</translation>
    </message>
    <message>
        <source>compute takes only --latitude and --height</source>
        <translation>compute n&apos;accepte que --latitude et --height</translation>
    </message>
    <message>
        <source>countries takes no argument</source>
        <translation>countries n&apos;accepte pas d&apos;argument</translation>
    </message>
    <message>
        <source>%1 takes one name (quote it when it has spaces)</source>
        <translation>%1 accepte un nom (entre guillemets s&apos;il contient des espaces)</translation>
    </message>
    <message>
        <source>the gravity list has no value for &apos;%1&apos; in &apos;%2&apos;</source>
        <translation>la liste de pesanteur n&apos;a pas de valeur pour &apos;%1&apos; en &apos;%2&apos;</translation>
    </message>
    <message>
        <source>the gravity list has no value for &apos;%1&apos;</source>
        <translation>la liste de pesanteur n&apos;a pas de valeur pour &apos;%1&apos;</translation>
    </message>
    <message>
        <source>add takes only --location, --country and --value</source>
        <translation>add n&apos;accepte que --location, --country et --value</translation>
    </message>
    <message>
        <source>add needs --%1</source>
        <translation>add demande --%1</translation>
    </message>
    <message>
        <source>unknown subcommand &apos;%1&apos;</source>
        <translation>sous-commande inconnue &apos;%1&apos;</translation>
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
        <translation>  gravity countries                 les pays de la liste de pesanteur
  gravity locations PAYS            les lieux répertoriés pour PAYS
  gravity lookup LIEU [--country P]
                                    la valeur de pesanteur de LIEU (en P) en m/s2
  gravity add --location L --country P --value V
                                    ajoute un lieu (V de 9.7 à 9.91 m/s2, avec un point)
  gravity compute --latitude DEG --height M
                                    pesanteur normale à une latitude (nord positif)
                                    et une altitude au-dessus du niveau de la mer (formule WELMEC)
      options&#xa0;: --server URL (le service de la liste), --http-timeout S</translation>
    </message>
    <message>
        <source>the calibration journal is off</source>
        <translation>le journal d&apos;étalonnage est désactivé</translation>
    </message>
    <message>
        <source>calibration journal %1</source>
        <translation>journal d&apos;étalonnage %1</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>N°</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>Début</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>N° de série</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modèle</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Méthode</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
    <message>
        <source>Place</source>
        <translation>Lieu</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programme</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>argument inattendu &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--format must be table, csv or json</source>
        <translation>--format doit valoir table, csv ou json</translation>
    </message>
    <message>
        <source>--since needs a date (2026-12-01) or a date and time (2026-12-01T08:00), not &apos;%1&apos;</source>
        <translation>--since demande une date (2026-12-01) ou une date et une heure (2026-12-01T08:00), et non &apos;%1&apos;</translation>
    </message>
    <message>
        <source>calibration journal %1: %2</source>
        <translation>journal d&apos;étalonnage %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>No calibrations recorded.</source>
        <translation>Aucun étalonnage consigné.</translation>
    </message>
    <message>
        <source>certificate needs a record number and --out FILE.pdf</source>
        <translation>certificate demande un numéro de procès-verbal et --out FICHIER.pdf</translation>
    </message>
    <message>
        <source>--page-size must be A4 or Letter</source>
        <translation>--page-size doit valoir A4 ou Letter</translation>
    </message>
    <message>
        <source>no calibration record %1</source>
        <translation>aucun procès-verbal d&apos;étalonnage %1</translation>
    </message>
    <message>
        <source>  history [--serial N] [--since DATE] [--format table|csv|json] [--journal PATH]
                                    the calibrations recorded in the journal, newest first</source>
        <translation>  history [--serial N] [--since DATE] [--format table|csv|json] [--journal CHEMIN]
                                    les étalonnages consignés dans le journal, du plus récent au plus ancien</translation>
    </message>
    <message>
        <source>  certificate ID --out FILE.pdf [--page-size A4|Letter] [--journal PATH]
                                    a one-page PDF of calibration record ID</source>
        <translation>  certificate N --out FICHIER.pdf [--page-size A4|Letter] [--journal CHEMIN]
                                    un PDF d&apos;une page du procès-verbal d&apos;étalonnage N</translation>
    </message>
    <message>
        <source>usage: quorrin-cli COMMAND [OPTIONS]

commands:
</source>
        <translation>utilisation&#xa0;: quorrin-cli COMMANDE [OPTIONS]

commandes&#xa0;:
</translation>
    </message>
    <message>
        <source>--language CODE: the language of the texts, %1 (default: the system&apos;s)
</source>
        <translation>--language CODE&#xa0;: la langue des textes, %1 (par défaut&#xa0;: celle du système)
</translation>
    </message>
    <message>
        <source>quorrin-cli Version %1</source>
        <translation>quorrin-cli version %1</translation>
    </message>
    <message>
        <source>quorrin-cli: unknown command &apos;%1&apos;</source>
        <translation>quorrin-cli&#xa0;: commande inconnue &apos;%1&apos;</translation>
    </message>
    <message>
        <source>The scale did not finish the calibration within %1 seconds (--max-wait); the run was stopped.</source>
        <translation>La balance n&apos;a pas terminé l&apos;étalonnage en %1 secondes (--max-wait)&#xa0;; l&apos;opération a été arrêtée.</translation>
    </message>
    <message>
        <source>No serial ports were found on this computer.</source>
        <translation>Aucun port série n&apos;a été trouvé sur cet ordinateur.</translation>
    </message>
    <message>
        <source>Scale&apos;s Serial Number:  %1</source>
        <translation>Numéro de série de la balance&#xa0;:  %1</translation>
    </message>
    <message>
        <source>Device: %1</source>
        <translation>Périphérique&#xa0;: %1</translation>
    </message>
    <message>
        <source>--max-wait needs a number of seconds above 0, not &apos;%1&apos;</source>
        <translation>--max-wait demande un nombre de secondes supérieur à 0, et non &apos;%1&apos;</translation>
    </message>
    <message>
        <source>calibrate needs one of --weight GRAMS or --gravity VALUE</source>
        <translation>calibrate demande --weight GRAMMES ou --gravity VALEUR</translation>
    </message>
    <message>
        <source>--model must be one of: %1</source>
        <translation>--model doit être l&apos;un de&#xa0;: %1</translation>
    </message>
    <message>
        <source>--weight needs whole grams, not &apos;%1&apos;</source>
        <translation>--weight demande des grammes entiers, et non &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--gravity needs a number in m/s2, not &apos;%1&apos;</source>
        <translation>--gravity demande un nombre en m/s2 (avec un point décimal, par ex. 9.81), et non &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Scale&apos;s Serial Number:  %1 (%2)</source>
        <translation>Numéro de série de la balance&#xa0;:  %1 (%2)</translation>
    </message>
    <message>
        <source>no result within --max-wait</source>
        <translation>aucun résultat dans le délai --max-wait</translation>
    </message>
    <message>
        <source>Calibration record %1 (quorrin-cli certificate %1 --out FILE.pdf)</source>
        <translation>Procès-verbal d&apos;étalonnage %1 (quorrin-cli certificate %1 --out FICHIER.pdf)</translation>
    </message>
    <message>
        <source>  ports [--port PATH]...            the serial devices, in the order they are tried</source>
        <translation>  ports [--port CHEMIN]...          les périphériques série, dans l&apos;ordre où ils sont essayés</translation>
    </message>
    <message>
        <source>  detect [--port PATH]...           find the scale; print its serial number and device</source>
        <translation>  detect [--port CHEMIN]...         trouve la balance&#xa0;; affiche son numéro de série et son périphérique</translation>
    </message>
    <message>
        <source>  calibrate (--weight GRAMS | --gravity VALUE) [--model ROW] [--port PATH]... [--yes]
                      [--max-wait SECONDS] [--journal PATH|off]
                                    find the scale and calibrate it; --yes answers OK to every
                                    message, --model is a row of the wizard&apos;s model list (USA),
                                    --max-wait ends a run that has not finished after SECONDS
                                    (exit code 1; no limit by default)</source>
        <translation>  calibrate (--weight GRAMMES | --gravity VALEUR) [--model LIGNE] [--port CHEMIN]... [--yes]
                      [--max-wait SECONDES] [--journal CHEMIN|off]
                                    trouve la balance et l&apos;étalonne&#xa0;; --yes répond OK à chaque
                                    message, --model est une ligne de la liste des modèles de
                                    l&apos;assistant (USA), --max-wait arrête une opération non terminée
                                    après SECONDES (code de sortie 1&#xa0;; sans limite par défaut)&#xa0;;
                                    VALEUR avec un point décimal</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Press Enter for OK... </source>
        <translation>Appuyez sur Entrée pour OK... </translation>
    </message>
    <message>
        <source>Congratulations! You have successfully calibrated your scale.</source>
        <translation>Félicitations&#xa0;! Vous avez étalonné votre balance avec succès.</translation>
    </message>
</context>
<context>
    <name>quorrin::CaliSuccessPage</name>
    <message>
        <source>Updating Scale Information...</source>
        <translation>Mise à jour des informations de la balance...</translation>
    </message>
    <message>
        <source>Updating scale information, please wait...</source>
        <translation>Mise à jour des informations de la balance, veuillez patienter...</translation>
    </message>
    <message>
        <source>Congratulations! You have successfully calibrated your scale.</source>
        <translation>Félicitations&#xa0;! Vous avez étalonné votre balance avec succès.</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Save &amp;Certificate...</source>
        <translation>Enregistrer le &amp;certificat...</translation>
    </message>
    <message>
        <source>Successful Scale Calibration</source>
        <translation>Étalonnage de la balance réussi</translation>
    </message>
    <message>
        <source>Save Certificate</source>
        <translation>Enregistrer le certificat</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Fichiers PDF (*.pdf)</translation>
    </message>
    <message>
        <source>The certificate could not be saved.

%1</source>
        <translation>Le certificat n&apos;a pas pu être enregistré.

%1</translation>
    </message>
</context>
<context>
    <name>quorrin::CalibrationOptionPage</name>
    <message>
        <source>Select Calibration Option</source>
        <translation>Choisir la méthode d&apos;étalonnage</translation>
    </message>
    <message>
        <source>Step 3 of 5:  Select a Calibration Method</source>
        <translation>Étape 3 sur 5&#xa0;:  choisir une méthode d&apos;étalonnage</translation>
    </message>
    <message>
        <source>Select an option to calibrate your scale:</source>
        <translation>Choisissez comment étalonner votre balance&#xa0;:</translation>
    </message>
    <message>
        <source>I will use weights to calibrate my scale.</source>
        <translation>J&apos;étalonne ma balance avec des poids.</translation>
    </message>
    <message>
        <source>I will use gravity factor adjustment.</source>
        <translation>J&apos;ajuste la balance à l&apos;accélération de la pesanteur.</translation>
    </message>
    <message>
        <source>Scale&apos;s Serial Number:  %1</source>
        <translation>Numéro de série de la balance&#xa0;:  %1</translation>
    </message>
</context>
<context>
    <name>quorrin::DisplayValuePage</name>
    <message>
        <source>Provide Weight Details</source>
        <translation>Indiquer le poids</translation>
    </message>
    <message>
        <source>Step 4 of 5:  Provide Weight Details</source>
        <translation>Étape 4 sur 5&#xa0;:  indiquer le poids</translation>
    </message>
    <message>
        <source>I am using a defined weight for remote calibration and the exact weight is:</source>
        <translation>J&apos;utilise un poids connu pour l&apos;étalonnage à distance et son poids exact est&#xa0;:</translation>
    </message>
    <message>
        <source>grams</source>
        <translation>grammes</translation>
    </message>
    <message>
        <source>I&apos;ll choose an object from the list.*</source>
        <translation>Je choisis un objet dans la liste.*</translation>
    </message>
    <message>
        <source>Then select:</source>
        <translation>Puis choisissez&#xa0;:</translation>
    </message>
    <message>
        <source>4 Cans of Regular Coca Cola</source>
        <translation>4 canettes de Coca-Cola classique</translation>
    </message>
    <message>
        <source>4 Cans of Regular Pepsi</source>
        <translation>4 canettes de Pepsi classique</translation>
    </message>
    <message>
        <source>*Not available in this version yet.</source>
        <translation>*Pas encore disponible dans cette version.</translation>
    </message>
    <message>
        <source>Orvane Scale&apos;s Serial Number:  %1</source>
        <translation>Numéro de série de la balance Orvane&#xa0;:  %1</translation>
    </message>
    <message>
        <source>Please make sure that you will be using a weight that is between %1-%2</source>
        <translation>Veillez à utiliser un poids compris entre %1 et %2 grammes (grammes entiers, sans virgule).</translation>
    </message>
    <message>
        <source>You have chosen weights for remote calibration.<byte value="xd"/>
<byte value="xd"/>
Object weight:  %1 grams<byte value="xd"/>
Remove any weight on the scale. Prepare weights for remote calibration and make sure that this weight is correct.<byte value="xd"/>
<byte value="xd"/>
Click Next to proceed with remote calibration or Back to change the above value.</source>
        <translation>Vous avez choisi l&apos;étalonnage à distance avec des poids.<byte value="xd"/>
<byte value="xd"/>
Poids de l&apos;objet&#xa0;:  %1 grammes<byte value="xd"/>
Retirez tout poids de la balance. Préparez les poids pour l&apos;étalonnage à distance et vérifiez que ce poids est exact.<byte value="xd"/>
<byte value="xd"/>
Cliquez sur « Suivant » pour lancer l&apos;étalonnage à distance ou sur « Précédent » pour modifier la valeur ci-dessus.</translation>
    </message>
</context>
<context>
    <name>quorrin::ErrorScaleComPage</name>
    <message>
        <source>Error Communicating with the Scale</source>
        <translation>Erreur de communication avec la balance</translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation>&amp;Réessayer</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
</context>
<context>
    <name>quorrin::GravityComputeDialog</name>
    <message>
        <source>Compute Gravity</source>
        <translation>Calculer la pesanteur</translation>
    </message>
    <message>
        <source>&amp;Latitude in degrees, north positive:</source>
        <translation>&amp;Latitude en degrés, nord positif (ex. 48.85)&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Height above sea level in metres:</source>
        <translation>&amp;Altitude au-dessus du niveau de la mer, en mètres&#xa0;:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Invalid Latitude</source>
        <translation>Latitude non valide</translation>
    </message>
    <message>
        <source>Invalid Height</source>
        <translation>Altitude non valide</translation>
    </message>
</context>
<context>
    <name>quorrin::GravityFactorPage</name>
    <message>
        <source>Select A Gravity Zone</source>
        <translation>Choisir une zone de pesanteur</translation>
    </message>
    <message>
        <source>Step 4 of 5:  Select your current geographical location</source>
        <translation>Étape 4 sur 5&#xa0;:  choisissez votre position géographique actuelle</translation>
    </message>
    <message>
        <source>Please choose:</source>
        <translation>Veuillez choisir&#xa0;:</translation>
    </message>
    <message>
        <source>Select your country and location. If not available, select the city or location closest to yours.</source>
        <translation>Choisissez votre pays et votre lieu. S&apos;il n&apos;y figure pas, choisissez la ville ou le lieu le plus proche.</translation>
    </message>
    <message>
        <source>Country:</source>
        <translation>Pays&#xa0;:</translation>
    </message>
    <message>
        <source>City/Location:</source>
        <translation>Ville/lieu&#xa0;:</translation>
    </message>
    <message>
        <source>Input the gravity value of your country or location.  Please do this only if you are sure of the value.</source>
        <translation>Saisir la valeur de la pesanteur de votre pays ou de votre lieu. Ne le faites que si vous êtes sûr de la valeur.</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>Lieu&#xa0;:</translation>
    </message>
    <message>
        <source>Gravity Value:</source>
        <translation>Valeur (point décimal)&#xa0;:</translation>
    </message>
    <message>
        <source>Enter your local gravity factor in m/s2.</source>
        <translation>Saisissez l&apos;accélération locale de la pesanteur en m/s2, avec un point décimal (par ex. 9.8100).</translation>
    </message>
    <message>
        <source>m/s2</source>
        <translation>m/s2</translation>
    </message>
    <message>
        <source>C&amp;ompute...</source>
        <translation>&amp;Calculer...</translation>
    </message>
    <message>
        <source>Orvane Scale&apos;s Serial Number:  %1</source>
        <translation>Numéro de série de la balance Orvane&#xa0;:  %1</translation>
    </message>
    <message>
        <source>No Location Selected</source>
        <translation>Aucun lieu choisi</translation>
    </message>
    <message>
        <source>Please select your location.</source>
        <translation>Veuillez choisir votre lieu.</translation>
    </message>
    <message>
        <source>Data Available</source>
        <translation>Données disponibles</translation>
    </message>
    <message>
        <source>We have available data for your location.<byte value="xd"/>
It is recommended you use this data.</source>
        <translation>Nous disposons de données pour votre lieu.<byte value="xd"/>
Nous vous conseillons de les utiliser.</translation>
    </message>
    <message>
        <source>No Gravity Value</source>
        <translation>Aucune valeur de pesanteur</translation>
    </message>
    <message>
        <source>The gravity list gave no valid gravity value for %1 (values range from 9.7000 to 9.9100 m/s2), so the scale cannot be calibrated with it. Please try again, or choose another location.</source>
        <translation>La liste de pesanteur n&apos;a donné aucune valeur valide pour %1 (les valeurs vont de 9.7000 à 9.9100 m/s2)&#xa0;; la balance ne peut donc pas être étalonnée avec. Réessayez, ou choisissez un autre lieu.</translation>
    </message>
    <message>
        <source>Invalid Character</source>
        <translation>Caractère non valide</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be used with the gravity list: the character &quot;%2&quot; is not in its character set (Windows-1252). Please write it without that character.</source>
        <translation>« %1 » ne peut pas être utilisé avec la liste de pesanteur&#xa0;: le caractère « %2 » ne figure pas dans son jeu de caractères (Windows-1252). Veuillez l&apos;écrire sans ce caractère.</translation>
    </message>
    <message>
        <source>You have chosen gravity factor adjustment for remote calibration.<byte value="xd"/>
<byte value="xd"/>
Location &amp; Country:  %1, %2<byte value="xd"/>
Please make sure that these values are correct.<byte value="xd"/>
<byte value="xd"/>
Click Next to proceed with remote calibration or Back to change the above value.</source>
        <translation>Vous avez choisi l&apos;ajustage sur l&apos;accélération de la pesanteur pour l&apos;étalonnage à distance.<byte value="xd"/>
<byte value="xd"/>
Lieu et pays&#xa0;:  %1, %2<byte value="xd"/>
Vérifiez que ces valeurs sont exactes.<byte value="xd"/>
<byte value="xd"/>
Cliquez sur « Suivant » pour lancer l&apos;étalonnage à distance ou sur « Précédent » pour modifier les valeurs ci-dessus.</translation>
    </message>
</context>
<context>
    <name>quorrin::HelpPage</name>
    <message>
        <source>Quorrin Help</source>
        <translation>Aide de Quorrin</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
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
        <translation>Fonctionnement de l&apos;étalonnage à distance<byte value="xd"/>
<byte value="xd"/>
Vous pouvez étalonner votre balance à distance de deux façons&#xa0;:<byte value="xd"/>
1.) avec des poids étalons ou des objets, pour ajuster l&apos;indication de la balance, ou 2.) en ajustant votre balance à l&apos;accélération locale de la pesanteur.<byte value="xd"/>
<byte value="xd"/>
La première façon demande des objets dont le poids se situe dans la plage admise par votre balance, et vous devez connaître leur poids exact. Vous pouvez aussi choisir un objet de notre liste&#xa0;; dans ce cas, inutile de connaître son poids exact, il est déjà défini dans le programme. Veillez à utiliser les bons objets et indiquez le poids exact si nécessaire.<byte value="xd"/>
<byte value="xd"/>
Vous pouvez aussi ajuster l&apos;indication de votre balance selon l&apos;accélération locale de la pesanteur. La pesanteur influe sur le poids indiqué&#xa0;: elle détermine la force que l&apos;objet exerce sur la balance, c&apos;est-à-dire son poids. Nous avons répertorié les principales villes et localités parmi lesquelles choisir. Si votre lieu ne figure pas dans la liste, demandez la valeur exacte au service de métrologie de votre région ou choisissez dans la liste le lieu le plus proche du vôtre.<byte value="xd"/>
<byte value="xd"/>
Avant l&apos;étalonnage à distance, vérifiez que toutes les conditions sont réunies.<byte value="xd"/>
<byte value="xd"/>
Poids requis pour l&apos;étalonnage à distance<byte value="xd"/>
<byte value="xd"/>
Pour un étalonnage à distance avec des poids, vérifiez que le poids de l&apos;objet utilisé convient à votre balance.<byte value="xd"/>
Balances Orvane de portée 5 kg&#xa0;: un objet de 1 250 à 5 000 grammes.<byte value="xd"/>
Autres balances postales de portée 2 kg&#xa0;: un objet de 500 à 2 000 grammes.<byte value="xd"/>
Balances postales de portée 3 kg&#xa0;: un objet de 750 à 3 000 grammes.<byte value="xd"/>
Indiquez au programme le poids exact de l&apos;objet pour un étalonnage plus précis.</translation>
    </message>
</context>
<context>
    <name>quorrin::NotConnectedPage</name>
    <message>
        <source>No Internet Connection</source>
        <translation>Pas de connexion Internet</translation>
    </message>
    <message>
        <source>&amp;Okay</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Please connect your computer to the Internet first to proceed with scale update.</source>
        <translation>Veuillez d&apos;abord connecter votre ordinateur à Internet pour poursuivre la mise à jour de la balance.</translation>
    </message>
</context>
<context>
    <name>quorrin::QuitPage</name>
    <message>
        <source>Quit Calibration</source>
        <translation>Quitter l&apos;étalonnage</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Oui</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Are you sure you want to quit calibrating your scale?</source>
        <translation>Voulez-vous vraiment quitter l&apos;étalonnage de votre balance&#xa0;?</translation>
    </message>
</context>
<context>
    <name>quorrin::ReadScalePage</name>
    <message>
        <source>Select Model and Connect Scale to PC</source>
        <translation>Choisir le modèle et raccorder la balance au PC</translation>
    </message>
    <message>
        <source>Checking Scale Connection to Computer....</source>
        <translation>Vérification de la connexion de la balance à l&apos;ordinateur....</translation>
    </message>
    <message>
        <source>Step 1 of 5:  Select Scale Model and Connect Scale to Computer</source>
        <translation>Étape 1 sur 5&#xa0;:  choisir le modèle et raccorder la balance à l&apos;ordinateur</translation>
    </message>
    <message>
        <source>1.  Select model of your scale:</source>
        <translation>1.  Choisissez le modèle de votre balance&#xa0;:</translation>
    </message>
    <message>
        <source>Orvane Scale</source>
        <translation>Balance Orvane</translation>
    </message>
    <message>
        <source>Other Postal Scale</source>
        <translation>Autre balance postale</translation>
    </message>
    <message>
        <source>2.  Connect your scale to any available serial port      to your computer using the RS-232 cable and        turn it on. Remove any object on the scale.</source>
        <translation>2.  Raccordez votre balance à un port série libre de votre ordinateur avec le câble RS-232, puis allumez-la. Retirez tout objet posé sur la balance.</translation>
    </message>
    <message>
        <source>3.  Click Next button to continue.</source>
        <translation>3.  Cliquez sur « Suivant » pour continuer.</translation>
    </message>
    <message>
        <source>No Model Selected</source>
        <translation>Aucun modèle choisi</translation>
    </message>
    <message>
        <source>Please select scale model.</source>
        <translation>Veuillez choisir le modèle de la balance.</translation>
    </message>
    <message>
        <source>... and %1 more.</source>
        <translation>... et %1 de plus.</translation>
    </message>
</context>
<context>
    <name>quorrin::RequirementsPage</name>
    <message>
        <source>Requirements for Quorrin</source>
        <translation>Conditions requises pour Quorrin</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Suivant</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>The following are required for remote calibration:<byte value="xd"/>
<byte value="xd"/>
*Weights - if calibrating scale using weights, it is required that you know the exact weight of object that you will be using. There is a weight requirement for different scale models. Click Help button to know more about this.<byte value="xd"/>
<byte value="xd"/>
*Gravity Factor - we have listed major countries and locations for you to choose from.  For best results, you can consult your local metrological station for your local gravity value. Provide your local gravity factor in units of m/s2.<byte value="xd"/>
<byte value="xd"/>
*Scale - make sure that your scale is capable of remote calibration. You will also need its RS-232 interface cable.</source>
        <translation>L&apos;étalonnage à distance demande&#xa0;:<byte value="xd"/>
<byte value="xd"/>
*Des poids - si vous étalonnez la balance avec des poids, vous devez connaître le poids exact de l&apos;objet utilisé. Chaque modèle de balance accepte une plage de poids différente. Cliquez sur le bouton « Aide » pour en savoir plus.<byte value="xd"/>
<byte value="xd"/>
*L&apos;accélération de la pesanteur - nous avons répertorié les principaux pays et lieux parmi lesquels choisir. Pour un résultat optimal, demandez la valeur locale de la pesanteur au service de métrologie de votre région. Indiquez l&apos;accélération locale de la pesanteur en m/s2.<byte value="xd"/>
<byte value="xd"/>
*La balance - assurez-vous que votre balance peut être étalonnée à distance. Il vous faut aussi son câble d&apos;interface RS-232.</translation>
    </message>
</context>
<context>
    <name>quorrin::ScaleDataPage</name>
    <message>
        <source>Calibrate Scale</source>
        <translation>Étalonner la balance</translation>
    </message>
    <message>
        <source>Step 5 of 5:  Calibrate Scale</source>
        <translation>Étape 5 sur 5&#xa0;:  étalonner la balance</translation>
    </message>
</context>
<context>
    <name>quorrin::StartUpPage</name>
    <message>
        <source>Loading, please wait....</source>
        <translation>Chargement, veuillez patienter....</translation>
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
        <translation>&amp;Précédent</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Suivant</translation>
    </message>
</context>
<context>
    <name>quorrin::WelcomePage</name>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Suivant</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Welcome to Quorrin! This application program lets you calibrate your scale using weights or by adjusting your scale according to your current location. Scale calibration is made easier with this application program. It also ensures scale precision because exact weights will be used to calibrate scale and with its new feature - this Quorrin can calibrate your scale depending on your present location. Because gravity varies in different locations, scale reading also varies.</source>
        <translation>Bienvenue dans Quorrin&#xa0;! Ce programme vous permet d&apos;étalonner votre balance à l&apos;aide de poids ou de l&apos;ajuster selon votre lieu actuel. Il rend l&apos;étalonnage de la balance plus simple. Il garantit aussi la précision de la balance, car l&apos;étalonnage se fait avec des poids exacts, et grâce à sa nouvelle fonction, Quorrin peut étalonner votre balance selon le lieu où vous vous trouvez. Comme la pesanteur varie d&apos;un lieu à l&apos;autre, l&apos;indication de la balance varie aussi.</translation>
    </message>
</context>
<context>
    <name>rules</name>
    <message>
        <source>No Weight</source>
        <translation>Aucun poids</translation>
    </message>
    <message>
        <source>Please enter the exact weight of the object you placed on the scale.</source>
        <translation>Veuillez saisir le poids exact de l&apos;objet que vous avez posé sur la balance.</translation>
    </message>
    <message>
        <source>Invalid Weight</source>
        <translation>Poids non valide</translation>
    </message>
    <message>
        <source>Please enter a valid weight from %1-%2 grams.</source>
        <translation>Veuillez saisir un poids valide de %1 à %2 grammes.</translation>
    </message>
    <message>
        <source>Invalid Gravity Value</source>
        <translation>Valeur de pesanteur non valide</translation>
    </message>
    <message>
        <source>Gravity values range only from 9.7000 to 9.9100. Please input again.</source>
        <translation>Les valeurs de pesanteur vont seulement de 9.7000 à 9.9100 (avec un point décimal). Veuillez recommencer la saisie.</translation>
    </message>
    <message>
        <source>No Country</source>
        <translation>Aucun pays</translation>
    </message>
    <message>
        <source>Please enter a country.</source>
        <translation>Veuillez saisir un pays.</translation>
    </message>
    <message>
        <source>No Location</source>
        <translation>Aucun lieu</translation>
    </message>
    <message>
        <source>Please enter a location.</source>
        <translation>Veuillez saisir un lieu.</translation>
    </message>
    <message>
        <source>The latitude must lie from -90 to 90 degrees (north positive, south negative).</source>
        <translation>La latitude doit être comprise entre -90 et 90 degrés (nord positif, sud négatif).</translation>
    </message>
    <message>
        <source>The height must lie from -500 to 9000 metres above sea level.</source>
        <translation>L&apos;altitude doit être comprise entre -500 et 9000 mètres au-dessus du niveau de la mer.</translation>
    </message>
</context>
</TS>

EMP: /ECHO/KELVANE
BET: Neue Version
LEN: 116
ABS: Hans Mueller
MAILER: CrossPoint 3.11

Hallo zusammen,

die neue Version ist da.

--- CrossPoint 3.11
 * Origin: Hans' Point in K”ln (2:2457/400.12)
EMP: hans@example.org
BET: Internet-Mail
LEN: 75
MAILER: CrossPoint 3.11

Diese Mail geht ins Internet und bleibt unver„ndert.
--- CrossPoint 3.11
EMP: /PM/SYSOP
BET: Anmeldung
LEN: 47
MAILER: CrossPoint 3.11

Hallo Sysop,
bitte trag mich ein.
---
Hans

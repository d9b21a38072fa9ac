Echomail-Signaturen von Kelvane.
Ein Block beginnt mit einer Zeile, die #SIGNATUR enthaelt (der Rest ist sein Name),
und endet mit einer Zeile, die #END enthaelt. Zeilen ausserhalb sind Kommentare.
$STARDATE wird durch die Sternzeit ersetzt.

#SIGNATUR Normal
TschÅ·,
   Hans
#END

#SIGNATUR Kurz
-- Hans
#END

#SIGNATUR Sternzeit
GrÅ·e von der BrÅcke,
Hans (Sternzeit $STARDATE)
#END

#SIGNATUR Lang
Viele GrÅ·e aus Kîln

   Hans MÅller
   -- Point 12 von Box 2:2457/400 --
#END

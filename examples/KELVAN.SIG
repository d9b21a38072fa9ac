Echomail-Signaturen von Kelvane.
Ein Block beginnt mit seiner Kopfzeile (Doppelkreuz, SIGNATUR, Name) und endet mit
der Zeile aus Doppelkreuz und END. Zeilen ausserhalb der Bloecke sind Kommentare.
Das Makro Dollar-STARDATE in einem Block wird durch die Sternzeit ersetzt.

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

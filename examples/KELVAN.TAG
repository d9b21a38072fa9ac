Wer andern eine Grube gr„bt, hat ein Grubengrabger„t.
Carpe diem.
(Zitat aus dem Handbuch)
Ein Point ist ein Punkt, der gern Mail schreibt.
Es gibt 10 Arten von Menschen - die bin„re und die anderen.
Ich bin nicht faul, ich bin im Energiesparmodus.

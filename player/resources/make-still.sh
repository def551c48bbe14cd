#!/bin/sh
# Makes still.jpg, the picture shown in place of the clock: mountains at a lake under a
# morning sky, 1024 x 768. Run once with ImageMagick; the result is committed.
set -e
cd "$(dirname "$0")"
convert -size 1024x768 gradient:'#6fb8ec-#fbe3b5' \
  -fill '#fff6c8' -draw 'circle 760,230 760,292' \
  -fill '#8fa9c9' -draw 'polygon 0,520 160,360 300,470 520,250 700,450 860,340 1024,480 1024,768 0,768' \
  -fill '#f4f8fc' -draw 'polygon 470,300 520,250 570,300 545,290 520,305 495,292' \
  -fill '#4f7f5e' -draw 'polygon 0,610 200,480 400,590 620,470 840,600 1024,530 1024,768 0,768' \
  -fill '#2e6e9e' -draw 'rectangle 0,640 1024,768' \
  -fill '#5d93bd' -draw 'rectangle 0,640 1024,646' \
  -fill '#fff6c8' -draw 'ellipse 760,700 46,6 0,360' \
  -blur 0x1 -quality 85 -sampling-factor 2x2 -strip still.jpg

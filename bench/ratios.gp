# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# Bar chart of the comparison table: one bar per comparison, the time of the
# plug-in's code over its peer's (log scale; below 1 the plug-in is faster),
# the target beside it where there is one.
# gnuplot -e "data='ratios.dat'; output='ratios.png'" ratios.gp
set terminal pngcairo size 2600,1000 font ",10"
set output output
set title "qelWMSDK / peer, time ratio (lower is better)"
set logscale y 2
set ylabel "ours / peer"
set grid ytics
set style fill solid 0.8 border -1
set boxwidth 0.35
set xtics rotate by -50 left noenhanced
set key top left
set bmargin 12
set rmargin 16
set arrow from graph 0, first 1 to graph 1, first 1 nohead lc rgb "black" dt 2
plot data using ($0 - 0.2):2:xtic(1) with boxes lc rgb "#3b75af" title "ratio", \
     data using ($0 + 0.2):($3 > 0 ? $3 : 1/0) with boxes lc rgb "#e0a030" title "target (at most)"

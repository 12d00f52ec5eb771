#@ fixture: records ended early, extra field lines, stray lines
VR
4

XX
stray line
lg
LGX
CT
1
2

TL
1
1
after the extra lines
100
200
1
extra one
extra two

LG 

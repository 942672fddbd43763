# Fills in a translated manual page that po4a made from the English one,
# the way the build fills in the English page (its @-variables, from
# project()), and takes off what po4a's writing adds that the page's
# readers take for faults: the date of .TH with its hyphens escaped (no
# longer read as a date) and blanks at the ends of lines.
#
#   cmake -DPAGE=made.1.in -DFILLED=page.1 -DPROJECT_VERSION=X.Y -P fill-page.cmake
file(READ ${PAGE} text)
string(REGEX MATCH "\n\\.TH [^\n]*" title "${text}")
string(REPLACE "\\-" "-" plain_title "${title}")
string(REPLACE "${title}" "${plain_title}" text "${text}")
string(REGEX REPLACE "[ \t]+\n" "\n" text "${text}")
string(CONFIGURE "${text}" text @ONLY)
file(WRITE ${FILLED} "${text}")

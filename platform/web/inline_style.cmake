# cmake -DPAGE=index.html -DSTYLE=page.css -DOUT=DIR/index.html -P inline_style.cmake
# Writes the page with its style sheet inside it, in place of the link to
# it: a style sheet of its own would hold back the loading screen's first
# paint until it came in (in Firefox by some 40 ms on a first visit).
file(READ ${PAGE} page)
file(READ ${STYLE} style)
set(link "<link rel=\"stylesheet\" href=\"page.css\">")
string(FIND "${page}" "${link}" at)
if(at LESS 0)
  message(FATAL_ERROR "${PAGE} has no ${link} to put the style in place of")
endif()
string(REPLACE "${link}" "<style>\n${style}</style>" page "${page}")
file(WRITE ${OUT} "${page}")

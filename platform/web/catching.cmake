# C++ exceptions in the browser build. The module's exceptions are carried
# by JavaScript: a call that an exception may cross on its way to a catch
# goes through a JavaScript trampoline, and the page's clock must be able to
# unwind the stack through each one. With every function allowed to catch,
# that is nearly every call of the program. So only the functions below
# catch; elsewhere an exception passes straight through to them without
# running destructors, which costs nothing here: what it crosses is either
# the program's end (ProgramEnded, caught by RunOn) or a library call.
# The names are the compiler's; check_catching.cmake stops the build when
# one of them is no longer defined in the program's libraries.
set(TORVELD_CATCHING_FUNCTIONS
  # platform::RunOn: the program's end, and any other failure
  _ZN8platform12_GLOBAL__N_15RunOnERNS_7BackendERKNS_7FoldersERKNS_7OptionsERKNSt3__28functionIFvvEEE
  # platform::ParseSeconds: a wait in a script
  _ZN8platform12_GLOBAL__N_112ParseSecondsENSt3__217basic_string_viewIcNS1_11char_traitsIcEEEERd
  # platform::Poke: a value poked by a script
  _ZN8platform4PokeERKNSt3__212basic_stringIcNS0_11char_traitsIcEENS0_9allocatorIcEEEERS6_)
list(JOIN TORVELD_CATCHING_FUNCTIONS "," catching)
add_compile_options(-fexceptions "-sEXCEPTION_CATCHING_ALLOWED=[${catching}]")
add_link_options(-fexceptions "-sEXCEPTION_CATCHING_ALLOWED=[${catching}]")

#pragma once

// -q/--quiet, before or after the command's name: quorvel-cli then prints only errors and
// the data a command is asked for (colours, palettes, a map's sections); warnings, notices
// and reports of work done are left out. Set once by RunCli, read where those are printed.
bool Quiet();
void SetQuiet(bool quiet);

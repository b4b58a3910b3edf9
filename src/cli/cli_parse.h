#pragma once

#include "cli/cli_command_line.h"

class ProductList;

namespace Cli {

// Runs the store's reader on the page file of the command line (the store's name, then the
// page file) as Read does, with the addresses and the search words the options give.
void readPage(const CommandLine &line, ProductList &products, CliDialogs &dialogs);

// parse: prints the product list the store's reader finds on the page file, one product a line,
// in the command line's locale; the exit code.
int runParse(const CommandLine &line, QTextStream &out, QTextStream &err);

} // namespace Cli

// The functions behind the rows of the verb table (cli/verb_table.cpp), one per verb.
#pragma once
#include "cli/cli.h"

// torvex help [VERB]
int HelpVerb(const std::vector<std::string>& args, CliStreams& io);

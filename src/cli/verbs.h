// The functions behind the rows of the verb table (cli/verb_table.cpp), one per verb.
#pragma once
#include "cli/cli.h"

// torvex help [VERB]
int HelpVerb(const std::vector<std::string>& args, CliStreams& io);

// torvex report SET... [--reports 1,2,3,4,5] [--printer FILE] [--date MM-DD-YYYY]
int ReportVerb(const std::vector<std::string>& args, CliStreams& io);

// torvex drawing SET --svg FILE [--png FILE] [--workspace DIR]
int DrawingVerb(const std::vector<std::string>& args, CliStreams& io);

// torvex curve SET [--json] [--svg FILE] [--workspace DIR]
int CurveVerb(const std::vector<std::string>& args, CliStreams& io);

// torvex analyze [--json | --csv] [--jobs N] [--workspace DIR] SET...
int AnalyzeVerb(const std::vector<std::string>& args, CliStreams& io);

// torvex history SET [--workspace DIR]
int HistoryVerb(const std::vector<std::string>& args, CliStreams& io);

// torvex restore SET --version N [--workspace DIR]
int RestoreVerb(const std::vector<std::string>& args, CliStreams& io);

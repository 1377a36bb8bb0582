// The printed reports as pages of text: the bytes the report writer sent to the printer, cut at
// every form feed, the condensed and normal print codes and the carriage returns taken out, the
// PC character set turned into UTF-8. A page that holds nothing but blanks (the form feed after
// "Finished" prints one) is no page of paper.
#pragma once
#include <string>
#include <string_view>
#include <vector>

struct TextPage {
  std::vector<std::string> lines;  // UTF-8, trailing blanks kept as printed
};

std::vector<TextPage> PrinterPages(std::string_view printed);

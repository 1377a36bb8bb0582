// bsvgen: builds a ScreenImage file from its readable source (data/screens/FORMAT.md).
//   bsvgen SOURCE.txt OUTPUT.BSV
// Runs on the build host; a fault in the source is reported with its line and the output is
// not written, so a broken source fails the build instead of shipping a broken image.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "screen_source.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: bsvgen SOURCE.txt OUTPUT.BSV\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "bsvgen: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string image;
  try {
    image = bsvgen::BuildScreenImage(text.str());
  } catch (const bsvgen::SourceError& e) {
    std::cerr << argv[1] << ": " << e.what() << "\n";
    return 1;
  }
  const std::string tmp = std::string(argv[2]) + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(image.data(), static_cast<std::streamsize>(image.size()));
    if (!out) {
      std::cerr << "bsvgen: cannot write " << tmp << "\n";
      return 1;
    }
  }
  if (std::rename(tmp.c_str(), argv[2]) != 0) {
    std::cerr << "bsvgen: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}

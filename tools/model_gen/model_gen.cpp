// Stores a generated pump in a project directory, for the benchmark of whole runs:
//   model_gen header|tree|one PROJECTDIR PUMPNO [SEED]
// header: 150 branches on a header of tees, 40 segments of their own each (6,152 segments);
// tree: a balanced tree of tees, 150 branches of 41 segments; one: one branch of 42 segments.
// The project directory is made when missing, with its project name file.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "model_gen/generated_models.h"

int main(int argc, char** argv) {
  if (argc < 4 || argc > 5) {
    std::fprintf(stderr, "usage: model_gen header|tree|one PROJECTDIR PUMPNO [SEED]\n");
    return 2;
  }
  const std::string shape = argv[1], dir = argv[2], pumpNo = argv[3];
  const unsigned seed = argc == 5 ? static_cast<unsigned>(std::strtoul(argv[4], nullptr, 10)) : 0;
  try {
    GeneratedPump g;
    if (shape == "header") {
      g = HeaderOfTees(150, 40, seed);
    } else if (shape == "tree") {
      g = BalancedTree(150, 41, seed);
    } else if (shape == "one") {
      g = OneBranch(42, seed);
    } else {
      std::fprintf(stderr, "model_gen: unknown shape '%s'\n", shape.c_str());
      return 2;
    }
    std::filesystem::create_directories(dir);
    const std::string nameFile = dir + "/PJNAME.DB";
    if (!std::filesystem::exists(nameFile)) {
      std::ofstream(nameFile, std::ios::binary) << FieldText(g.pump.projectName) << "\r\n";
    }
    WriteGeneratedPump(g, dir + "/" + pumpNo);
    std::printf("%s: %zu segments, %zu branches\n", pumpNo.c_str(), g.segments.size() - 1,
                g.branches.size() - 1);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "model_gen: %s\n", e.what());
    return 1;
  }
  return 0;
}

#include "base/data_fields.h"
#include "frame/config_file.h"

void ReadConfiguration(Config& config, const std::string& path) {
  FieldReader r;
  OpenFieldReader(r, path);
  ReadTextField(r);  // field 1 is read and not used
  config.dataPath = ReadTextField(r);
  config.projectPath = ReadTextField(r);
  std::string sound = ReadTextField(r);
  // Only "ON" and "OFF" as written count; any other text leaves the sound as it was (off).
  if (sound == "ON") {
    config.soundOn = -1;
  } else if (sound == "OFF") {
    config.soundOn = 0;
  }
  config.reportHeading = ReadTextField(r);
}

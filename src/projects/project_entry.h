// Project data entry: the PROJECT DATA box with the user's name, project number, project
// name, pump number and where the pump pumps from and to, the project name file PJNAME.DB of
// the project read and written, and the confirmation of the whole form.
#pragma once
#include <string>

#include "program.h"

// Shows the form, takes every field through the field editor and repeats it until the entries
// are confirmed. On return the pump record holds the entries, CurrentPumpNo the pump number
// and the project's PJNAME.DB the project name.
void ProjectDataEntry(Program& p);

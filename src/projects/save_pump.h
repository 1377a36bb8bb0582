// Saving a sized pump into its project directory: the new set of four files made whole under
// the working name there, the overwrite question or a new pump number when the pump exists
// already, the renames of the new files to the pump number, and the sequence that follows the
// results screen (project data, "Pump saved......", the backup question, the working files
// deleted). After a save the pump's four files are the file set in use, so the reports read
// the saved pump.
#pragma once
#include <string>

#include "program.h"

// Stores the pump as root + project number + "/" + CurrentPumpNo with ".REC", ".BRN", ".DAT"
// and ".DB", and makes those four names the file set in use. File errors go to the report and
// save trap (a missing project directory is made with its PJNAME.DB, and so on). A stored pump
// of that number is replaced only once the whole new set has been written: a failure before
// leaves it as it was and removes the new files.
void SavePump(Program& p, const std::string& root);

// While the model lives in working files, writes their branch path file and pump record (the
// builder has written the segments and branches through), so that they hold the whole model.
// File errors go to the report and save trap.
void CompleteWorkingFiles(Program& p);

// The clash of a file with a stored pump of the same number (the file-already-exists branch of
// the report and save trap): "File Already Exists - Overwrite (Y/N)?   "; Y closes the files
// and deletes the existing files of the pump, N asks "Enter a NEW PUMP NUMBER : " and makes
// the new number's files the file set in use. The caller then tries the rename again. The save
// itself asks the same question before its renames and replaces the files by renaming.
void SettleNameClash(Program& p);

// What follows the pump summary screen: for a new pump the project data are entered and the
// pump is saved; for a stored pump that has been changed, saving it again under its project
// and pump number is offered; a stored pump that is only reviewed is not saved.
void StoreSizedPump(Program& p);

// Saves the pump with ProjectPath, shows "Pump saved......", asks the backup question, closes
// the files and deletes the working files. The saved file set stays in use.
void SaveAndOfferBackup(Program& p);

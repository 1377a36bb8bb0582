// The report document of the reports just printed: the pump data sheet, the chart of the
// system and pump curves when there is one, the isometric drawing of the piping, and every
// printer page of the reports, written beside the printer stream to <pump>.PDF in the pump's
// project directory and to the file the command line names. The report driver calls it through
// ReportState::writeDocument once the tagged reports are printed.
#pragma once
#include <string>
#include <vector>

#include "output/data_sheet.h"
#include "output/pdf_document.h"

struct Program;

// The sections of the document of the reports in p.reports.printed (and the report each
// printed part belongs to, p.reports.reportStarts), in the order they are written; `sheet` is
// the pump's data sheet (CollectDataSheet), to which the warnings and the operating point are
// added.
std::vector<DocumentSection> ReportDocumentSections(Program& p, DataSheet sheet);
// Its metadata: title (project and pump), author (the user), subject, creation date.
DocumentInfo ReportDocumentInfo(Program& p, const DataSheet& sheet);
// Where the document goes: <pump>.PDF of the pump in use (when it is stored) and the further
// file of the settings.
std::vector<std::string> ReportDocumentPaths(Program& p);
// True when the document goes somewhere (the printed reports are kept for it only then).
bool ReportDocumentWanted(Program& p);
// Writes the document to every place it goes. A place that cannot be written shows the
// printer's error box once and the run goes on.
void WriteReportDocument(Program& p);

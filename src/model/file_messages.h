#pragma once

#include <string>

// The texts of reading and writing files, as the user reads them (UTF-8). A failure the system
// reports carries its cause after the failure's own text ("Stream-Schreibfehler: kein Platz mehr
// auf dem Datenträger"), so that a pupil learns that the stick is full, not only that saving
// failed.

namespace velmora {

std::string StreamReadErrorText();                      // "Stream-Lesefehler"
std::string StreamWriteErrorText();                     // "Stream-Schreibfehler"
std::string CannotOpenText(const std::string& path);    // "Datei %s kann nicht geöffnet werden"
std::string CannotCreateText(const std::string& path);  // "Datei %s kann nicht erstellt werden"

// A record of the structure file that does not have the shape of its kind: the multiple selection
// whose selector is `selector` (Windows-1252, shown shortened) has fewer than two cases, a case
// after its "sonst" case, or a byte where a case should start.
enum class TCaseDamage { TooFewCases, CaseAfterOtherwise, NotACase };
std::string DamagedCaseText(const std::string& selector, TCaseDamage damage);

// A short, readable excerpt of a Windows-1252 text for a message (UTF-8): its first 40 bytes,
// control bytes as "?", "..." when there is more.
std::string TextExcerpt(const std::string& text);

// What a path names when it is not a file that can be read to its end.
enum class TNotAFile { Folder, Fifo, Device, Socket };
// What the path names, for the user: "ein Ordner, keine Datei", ...
std::string NotAFileCause(TNotAFile what);

// The system's error number in words: "kein Platz mehr auf dem Datenträger", "keine
// Berechtigung", ...; the system's own words for one without words of ours; empty for 0.
std::string SystemCauseText(int error);
// The failure with its cause after a colon; the failure alone without a cause.
std::string WithCause(const std::string& failure, const std::string& cause);
std::string WithSystemCause(const std::string& failure, int error);

}  // namespace velmora

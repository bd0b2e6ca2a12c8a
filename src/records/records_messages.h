// The message boxes of the records: every refusal, error and question that the file readers
// and writers show, with the program's caption. Records the last text shown so that tavrin-cli
// can print it. Written by the records; read by tavrin-cli and the tests.
#pragma once

#include <string>

namespace tavrin {

// The text of the last message a records function showed ("" after a reset).
extern std::string LastRecordsMessage;

// Shows the message of a language slot with the error icon and the title "Tavrin 9".
void showRecordsError(int textSlot);

void resetRecordsMessages();

}  // namespace tavrin

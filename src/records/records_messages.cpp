// Message boxes of the records.
#include "records/records_messages.h"

#include "ui/language_tables.h"

namespace tavrin {

std::string LastRecordsMessage;

void showRecordsError(int textSlot) {
  LastRecordsMessage = UiText.messages[textSlot];
}

void resetRecordsMessages() { LastRecordsMessage.clear(); }

}  // namespace tavrin

// Root search results.
#include "search/root_search.h"

namespace tavrin {

ReplyStep ExpectedReply;

void resetRootSearch() { ExpectedReply = ReplyStep{}; }

}  // namespace tavrin

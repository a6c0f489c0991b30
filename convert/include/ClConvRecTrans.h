// ClConvRecTrans: the record transformer of the conversion, an object
// without data whose operations turn old records into current ones (the
// copy that follows the reading adds them).
#pragma once

class ClConvRecTrans {};

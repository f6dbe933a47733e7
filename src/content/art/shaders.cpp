#include "content/art/art_book.h"

// The split stage: the document cut into front and back pages.
#pragma once

void split_document();

// The video area library.

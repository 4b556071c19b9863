// The source file whose compiler run makes the shared precompiled header.

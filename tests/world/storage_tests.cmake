# Chunk storage, chunk files and streaming.

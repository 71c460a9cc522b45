# Random source, noise, terrain and decorators.

// Vitest setup: a page fetches the glyphs no first screen draws right after its first screen; a
// screen rendered on its own in a test has them from the start, so tests see its real icons.
import { beforeAll } from 'vitest';
import { loadLaterGlyphs } from './iconTable';

beforeAll(() => loadLaterGlyphs());

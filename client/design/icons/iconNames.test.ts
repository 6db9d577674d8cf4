import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';
import { describe, expect, it } from 'vitest';
import { ICON_GLYPHS } from './iconTable';
import { LATER_GLYPHS } from './laterGlyphs';

const CLIENT_ROOT = join(__dirname, '..', '..');
const SKIPPED_FOLDERS = new Set(['node_modules', 'locales', 'dev']);

function sourceFiles(folder: string): string[] {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    if (statSync(path).isDirectory()) return SKIPPED_FOLDERS.has(name) ? [] : sourceFiles(path);
    return /\.tsx?$/.test(name) && !/\.test\.tsx?$/.test(name) ? [path] : [];
  });
}

/** The string literals a source file hands to the icon table as glyph names. */
function glyphNamesIn(source: string): string[] {
  const names: string[] = [];
  // <Icon … name="x"> and <Icon … name={cond ? 'x' : 'y'}>
  for (const tag of source.matchAll(/<Icon\b([^>]*?)\/?>/gs)) {
    const attributes = tag[1] ?? '';
    const plain = /\bname="([^"]+)"/.exec(attributes);
    if (plain?.[1]) names.push(plain[1]);
    const expression = /\bname=\{(.*?)\}(?=\s|$)/s.exec(attributes);
    if (expression?.[1]) {
      for (const literal of expression[1].matchAll(/(?:^|[?:])\s*'([a-z0-9-]+)'/g)) names.push(literal[1] ?? '');
    }
  }
  // Tables of glyphs: { glyph: 'x' } and <Thing glyph="x" / iconName="x">
  for (const match of source.matchAll(/\b(?:glyph|iconName|iconGlyph)\s*[:=]\s*["']([a-z0-9-]+)["']/g)) names.push(match[1] ?? '');
  return names.filter(Boolean);
}

describe('icon names', () => {
  it('finds the names in the ways screens write them', () => {
    const source = `
      <Icon name="check" size={14} />
      <Icon size={14}
        name={status === 'saved' ? 'bookmark' : 'upload'} />
      const TABS = [{ glyph: 'house' }];
    `;
    expect(glyphNamesIn(source).sort()).toEqual(['bookmark', 'check', 'house', 'upload']);
  });

  it('every glyph name the client uses has a drawing (none falls back to the dashed circle)', () => {
    const missing = sourceFiles(CLIENT_ROOT).flatMap((file) =>
      glyphNamesIn(readFileSync(file, 'utf8'))
        .filter((name) => !Object.hasOwn(ICON_GLYPHS, name) && !Object.hasOwn(LATER_GLYPHS, name))
        .map((name) => `${relative(CLIENT_ROOT, file)}: ${name}`),
    );
    expect(missing).toEqual([]);
  });
});

// @vitest-environment node
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { BRAND_MARK_KEYS } from './brandMarks';
import { hostBrandMarkSvg } from './hostBrandMarks';

const svgDir = fileURLToPath(new URL('../../../icons/brand/svg/', import.meta.url));

describe('the host icon sources', () => {
  // A change to the marks without a fresh export would give the host an icon the page no longer draws.
  it.each(BRAND_MARK_KEYS)('%s.svg is the current artwork (re-run export-brand-marks.ts if not)', (key) => {
    expect(readFileSync(`${svgDir}${key}.svg`, 'utf8')).toBe(hostBrandMarkSvg(key));
  });
});

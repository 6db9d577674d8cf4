/**
 * Writes the ten brand marks as the SVG sources of the host's icon images, so the
 * application icon and the marks drawn in the page are one artwork.
 * Run from the repository root: npx tsx client/design/brand/export-brand-marks.ts
 */
import { mkdirSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { BRAND_MARK_KEYS } from './brandMarks';
import { hostBrandMarkSvg } from './hostBrandMarks';

const outDir = fileURLToPath(new URL('../../../icons/brand/svg/', import.meta.url));

mkdirSync(outDir, { recursive: true });
for (const key of BRAND_MARK_KEYS) writeFileSync(`${outDir}${key}.svg`, hostBrandMarkSvg(key));
process.stdout.write(`wrote ${BRAND_MARK_KEYS.length} brand marks to ${outDir}\n`);

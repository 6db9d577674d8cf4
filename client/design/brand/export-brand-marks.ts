/**
 * Writes the ten brand marks as the SVG sources of the host's icon images, so the
 * application icon and the marks drawn in the page are one artwork.
 * Run from the repository root: npx tsx client/design/brand/export-brand-marks.ts
 */
import { mkdirSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { APP_FONT_FAMILY } from '../theme/tokens';
import { BRAND_MARK_KEYS, BRAND_MARKS, BrandMarkGeometry } from './brandMarks';
import { buildBrandMarkSvg } from './buildBrandMarkSvg';

const SIZE = 512;
const outDir = fileURLToPath(new URL('../../../icons/brand/svg/', import.meta.url));

mkdirSync(outDir, { recursive: true });
for (const key of BRAND_MARK_KEYS) {
  const document = buildBrandMarkSvg({
    variant: BRAND_MARKS[key],
    size: SIZE,
    fontFamily: APP_FONT_FAMILY,
    cornerRadius: SIZE * BrandMarkGeometry.TILE_RADIUS_RATIO,
  });
  writeFileSync(`${outDir}${key}.svg`, `${document}\n`);
}
process.stdout.write(`wrote ${BRAND_MARK_KEYS.length} brand marks to ${outDir}\n`);

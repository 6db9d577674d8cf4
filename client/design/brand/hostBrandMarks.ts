import { APP_FONT_FAMILY } from '../theme/tokens';
import { BRAND_MARKS, BrandMarkGeometry, type BrandMarkKey } from './brandMarks';
import { buildBrandMarkSvg } from './buildBrandMarkSvg';

/** The host's application icons are drawn at this size from the same artwork as the page's marks. */
export const HOST_BRAND_MARK_SIZE = 512;

/** The SVG source of one of the host's icon images: the full mark on a rounded tile. */
export function hostBrandMarkSvg(key: BrandMarkKey): string {
  return `${buildBrandMarkSvg({
    variant: BRAND_MARKS[key],
    size: HOST_BRAND_MARK_SIZE,
    fontFamily: APP_FONT_FAMILY,
    cornerRadius: HOST_BRAND_MARK_SIZE * BrandMarkGeometry.TILE_RADIUS_RATIO,
  })}\n`;
}

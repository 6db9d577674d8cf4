import { round3, serializeSvg, svg, type SvgNode } from '../svg/svgNode';
import { BrandMarkGeometry as G, measureBrandGlyphBaselineY, type BrandMarkColors } from './brandMarks';

export const PRODUCT_WORD = 'Quillo';

export interface BrandMarkOptions {
  variant: BrandMarkColors;
  size: number;
  fontFamily: string;
  withGround?: boolean;
  withDisc?: boolean;
  withLip?: boolean;
  cornerRadius?: number;
  /** Appended to the picture's ids, so several marks of one size can share a page. */
  idSuffix?: string;
}

function opacityAttr(opacity: number): number | undefined {
  return opacity === 1 ? undefined : opacity;
}

/** The mark as a node tree; the document text and the React picture are both drawn from it. */
export function buildBrandMarkTree(options: BrandMarkOptions): SvgNode {
  const { variant, size, fontFamily, withGround = true, withLip = true, cornerRadius, idSuffix = '' } = options;
  const withDisc = options.withDisc ?? withGround;
  const s = size / G.VIEWBOX;
  const A = (v: number) => round3(v * s);
  const baseline = round3(measureBrandGlyphBaselineY(size));
  const lipOffset = A(G.LIP_OFFSET);
  const isSplit = variant.dieRight !== undefined;

  const letter = (fill: string, offsetY: number, opacity: number) =>
    svg(
      'text',
      {
        x: A(G.GLYPH_CENTER_X),
        y: round3(baseline + offsetY),
        'text-anchor': 'middle',
        'font-family': fontFamily,
        'font-size': A(G.GLYPH_FONT_SIZE),
        'font-weight': '700',
        fill,
        opacity: opacityAttr(opacity),
      },
      PRODUCT_WORD.charAt(0).toUpperCase(),
    );
  const notch = (offsetY: number, opacity: number) =>
    svg('rect', {
      x: A(G.NOTCH_X),
      y: round3(A(G.NOTCH_Y) + offsetY),
      width: A(G.NOTCH_WIDTH),
      height: A(G.NOTCH_HEIGHT),
      rx: A(G.NOTCH_RADIUS),
      fill: variant.accent,
      opacity: opacityAttr(opacity),
    });
  const letterWithLip = (fill: string) => [withLip && letter(fill, lipOffset, G.LIP_OPACITY), letter(fill, 0, 1)];
  const ground =
    withGround &&
    svg('rect', {
      width: size,
      height: size,
      rx: cornerRadius === undefined ? undefined : round3(cornerRadius),
      fill: variant.ground,
    });
  const root = (...children: Array<SvgNode | false>) =>
    svg('svg', { xmlns: 'http://www.w3.org/2000/svg', width: size, height: size, viewBox: `0 0 ${size} ${size}` }, ...children);

  if (isSplit) {
    const half = round3(size / 2);
    const shift = round3((size / 2) * (1 - G.SPLIT_SCALE));
    const leftId = `split-l-${size}${idSuffix}`;
    const rightId = `split-r-${size}${idSuffix}`;
    return root(
      svg(
        'defs',
        {},
        svg('clipPath', { id: leftId }, svg('rect', { x: 0, y: 0, width: half, height: size })),
        svg('clipPath', { id: rightId }, svg('rect', { x: half, y: 0, width: half, height: size })),
      ),
      ground,
      svg(
        'g',
        { transform: `translate(${shift} ${shift}) scale(${G.SPLIT_SCALE})` },
        svg('g', { 'clip-path': `url(#${leftId})` }, ...letterWithLip(variant.die)),
        svg('g', { 'clip-path': `url(#${rightId})` }, ...letterWithLip(variant.dieRight ?? variant.die)),
        withLip && notch(lipOffset, G.LIP_OPACITY),
        notch(0, 1),
      ),
    );
  }

  const filterId = `mill-${size}${idSuffix}`;
  return root(
    withDisc &&
      svg(
        'defs',
        {},
        svg(
          'filter',
          { id: filterId, x: '-50%', y: '-50%', width: '200%', height: '200%' },
          svg('feGaussianBlur', { in: 'SourceAlpha', stdDeviation: A(1.2), result: 'blur' }),
          svg('feOffset', { in: 'blur', dx: A(0.6), dy: A(0.6), result: 'offsetBlur' }),
          svg('feComposite', {
            in: 'offsetBlur',
            in2: 'SourceAlpha',
            operator: 'arithmetic',
            k2: -1,
            k3: 1,
            result: 'innerShadow',
          }),
          svg('feColorMatrix', {
            in: 'innerShadow',
            type: 'matrix',
            values: '0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0.65 0',
            result: 'shadowColor',
          }),
          svg('feComposite', { in: 'shadowColor', in2: 'SourceGraphic', operator: 'over' }),
        ),
      ),
    ground,
    withDisc &&
      withLip &&
      svg('circle', {
        cx: A(G.DISC_CENTER_X),
        cy: A(G.DISC_CENTER_Y + G.DISC_LIP_OFFSET),
        r: A(G.DISC_RADIUS),
        fill: variant.discLip,
      }),
    withDisc &&
      svg('circle', {
        cx: A(G.DISC_CENTER_X),
        cy: A(G.DISC_CENTER_Y),
        r: A(G.DISC_RADIUS),
        fill: variant.paper,
        filter: `url(#${filterId})`,
      }),
    ...letterWithLip(variant.die).filter((n): n is SvgNode => n !== false),
    withLip && notch(lipOffset, G.LIP_OPACITY),
    notch(0, 1),
  );
}

/** The mark as a standalone SVG document, size x size pixels. */
export function buildBrandMarkSvg(options: BrandMarkOptions): string {
  return serializeSvg(buildBrandMarkTree(options));
}

import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { EngravedLabel, SectionTitle, measureEngravedMaxFontSize, useBoxSize, useTheme } from '@/design';
import type { TopContext } from './dashboardModel';
import { ContextGlyph } from './ContextGlyph';
import { PressableCard } from './PressableCard';
import { SectionEmptyCard } from './SectionEmptyCard';
import { BENTO_FEATURED_HEIGHT, BENTO_ROW_GAP, BENTO_ROW_HEIGHT, contextShareLine, contextShares } from './sectionMath';

export interface ContextSectionProps {
  contexts: readonly TopContext[];
}

const EM_DASH = '—';

/** The label's size: the tile's maximum until measured, then what fits the share of its width. */
function fittedSize(label: string, maximum: number, minimum: number, width: number | undefined, share: number, family: string) {
  if (width === undefined) return maximum;
  return Math.floor(Math.max(minimum, Math.min(maximum, measureEngravedMaxFontSize(label, share * width, family, 1))));
}

function useContextOpener() {
  const navigate = useNavigate();
  return (code: string) => {
    void navigate(`/vocabularys?${new URLSearchParams({ context: code }).toString()}`);
  };
}

interface NarrowTileProps {
  context: TopContext | undefined;
  height: number;
  inset: number;
  maxText: number;
  iconSize?: number;
  centred?: boolean;
  flex?: number;
}

function NarrowTile({ context, height, inset, maxText, iconSize, centred, flex = 1 }: NarrowTileProps) {
  const theme = useTheme();
  const open = useContextOpener();
  const { ref, size } = useBoxSize<HTMLDivElement>();
  const tone = theme.cardTone(theme.accentAt(0).fill);
  const label = context?.label || EM_DASH;
  const code = context?.code;
  const innerWidth = size ? size.width : undefined;
  return (
    <PressableCard
      cardRef={ref}
      testId="context-tile"
      onPress={code ? () => open(code) : undefined}
      style={{
        ...tone.surface,
        ...theme.cardShadow(theme.colors.shadow, 4, 0.9),
        flex,
        height,
        borderRadius: 20,
        padding: inset,
        display: 'flex',
        flexDirection: 'column',
        justifyContent: centred ? 'center' : 'flex-end',
        minWidth: 0,
      }}
    >
      {iconSize ? (
        <div style={{ flex: 1, display: 'flex', alignItems: 'center', justifyContent: 'center', minHeight: 0 }}>
          <ContextGlyph code={code} size={iconSize} color={tone.ink} />
        </div>
      ) : null}
      <EngravedLabel
        text={label}
        fontSize={fittedSize(label, maxText, 9, innerWidth, 0.98, theme.fonts.base)}
        fontWeight="900"
        letterSpacing={1}
        color={tone.ink}
        maxWidth={innerWidth}
        minScale={0.6}
        textAnchor={centred ? 'middle' : 'start'}
      />
    </PressableCard>
  );
}

/** Narrow: the four subjects most words come from, one large tile and three small ones. */
export function ContextSection({ contexts }: ContextSectionProps) {
  const { t, i18n } = useTranslation('dashboard');
  return (
    <section data-testid="context-section">
      <SectionTitle title={t('contextSection.title')} locale={i18n.language} />
      {contexts.length === 0 ? (
        <div style={{ display: 'flex' }}>
          <SectionEmptyCard accentIndex={0} height={200} message={t('contextSection.empty')} testId="context-empty" />
        </div>
      ) : (
        <div style={{ display: 'flex', gap: 12 }}>
          <NarrowTile context={contexts[0]} height={200} inset={16} maxText={20} iconSize={100} />
          <div style={{ flex: 1, display: 'flex', flexDirection: 'column', gap: 12, minWidth: 0 }}>
            <NarrowTile context={contexts[1]} height={80} inset={16} maxText={30} centred />
            <div style={{ display: 'flex', gap: 12 }}>
              <NarrowTile context={contexts[2]} height={110} inset={12} maxText={12} iconSize={30} />
              <NarrowTile context={contexts[3]} height={110} inset={12} maxText={12} iconSize={30} />
            </div>
          </div>
        </div>
      )}
    </section>
  );
}

function BentoTile({ context, share, featured, flex }: { context: TopContext | undefined; share: number; featured: boolean; flex: number }) {
  const theme = useTheme();
  const open = useContextOpener();
  const { ref, size } = useBoxSize<HTMLDivElement>();
  const { i18n } = useTranslation();
  const tone = theme.cardTone(theme.accentAt(0).fill);
  const label = context?.label;
  const code = context?.code;
  const maximum = featured ? 22 : 17;
  const shownLabel = label || EM_DASH;
  return (
    <PressableCard
      cardRef={ref}
      testId="context-tile"
      onPress={label && code ? () => open(code) : undefined}
      disabled={!label}
      style={{
        ...tone.surface,
        ...theme.cardShadow(theme.colors.shadow, 4, 0.9),
        flex,
        height: featured ? BENTO_FEATURED_HEIGHT : BENTO_ROW_HEIGHT,
        borderRadius: 18,
        padding: 14,
        display: 'flex',
        flexDirection: 'column',
        justifyContent: 'flex-end',
        opacity: label ? 1 : 0.5,
        overflow: 'hidden',
        minWidth: 0,
      }}
    >
      <ContextGlyph
        code={code}
        size={featured ? 110 : 56}
        color={tone.ink}
        opacity={0.14}
        style={
          featured
            ? { position: 'absolute', left: '50%', top: '50%', transform: 'translate(-50%, -50%)' }
            : { position: 'absolute', right: 10, top: 10 }
        }
      />
      <EngravedLabel
        text={shownLabel}
        fontSize={fittedSize(shownLabel, maximum, 10, size?.width, 0.95, theme.fonts.base)}
        fontWeight="900"
        letterSpacing={1}
        color={tone.ink}
        maxWidth={size?.width}
        minScale={0.6}
      />
      {label && context ? (
        <span
          data-testid="context-share"
          style={{
            marginTop: 4,
            fontFamily: theme.fonts.base,
            fontSize: 11,
            fontWeight: 800,
            letterSpacing: 1.5,
            opacity: 0.7,
            color: tone.ink,
          }}
        >
          {contextShareLine(context.count, share, i18n.language)}
        </span>
      ) : null}
    </PressableCard>
  );
}

/** Wide: the featured subject on the left, three more beside it, each with its share. */
export function ContextBento({ contexts }: ContextSectionProps) {
  const { t, i18n } = useTranslation('dashboard');
  const shares = contextShares(contexts.map((context) => context.count));
  const tile = (index: number, featured: boolean, flex: number) => (
    <BentoTile context={contexts[index]} share={shares[index] ?? 0} featured={featured} flex={flex} />
  );
  return (
    <section data-testid="context-section">
      <SectionTitle title={t('contextSection.title')} locale={i18n.language} gapBelow={12} />
      {contexts.length === 0 ? (
        <div style={{ display: 'flex' }}>
          <SectionEmptyCard accentIndex={4} height={BENTO_FEATURED_HEIGHT} message={t('contextSection.empty')} testId="context-empty" />
        </div>
      ) : (
        <div style={{ display: 'flex', gap: BENTO_ROW_GAP }}>
          {tile(0, true, 1.15)}
          <div style={{ flex: 2, display: 'flex', flexDirection: 'column', gap: BENTO_ROW_GAP, minWidth: 0 }}>
            <div style={{ display: 'flex', gap: BENTO_ROW_GAP }}>
              {tile(1, false, 1)}
              {tile(2, false, 1)}
            </div>
            <div style={{ display: 'flex' }}>{tile(3, false, 1)}</div>
          </div>
        </div>
      )}
    </section>
  );
}

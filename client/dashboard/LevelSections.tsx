import { useTranslation } from 'react-i18next';
import {
  EngravedLabel,
  SectionTitle,
  spacing,
  measureEngravedBaselineY,
  measureEngravedBoxHeight,
  measureEngravedCapHeight,
  measureEngravedMaxFontSize,
  measureEngravedMonospaceWidth,
  useBoxSize,
  useTheme,
} from '@/design';
import type { WideLevel } from './dashboardModel';
import { PressableCard } from './PressableCard';
import { SectionEmptyCard } from './SectionEmptyCard';
import { BENTO_ROW_GAP, BENTO_ROW_HEIGHT, NARROW_LEVEL_WEIGHTS, levelColumns } from './sectionMath';

const TALL_TILE = 2 * BENTO_ROW_HEIGHT + BENTO_ROW_GAP;

function NarrowLevelTile({ code, weight, onPress }: { code: string; weight: number; onPress: () => void }) {
  const theme = useTheme();
  const { ref, size } = useBoxSize<HTMLDivElement>();
  const tone = theme.cardTone(theme.accentAt(3).fill);
  const family = theme.fonts.base;
  const capped = 48.96 / measureEngravedCapHeight(1, family);
  const fontSize = Math.floor(size ? Math.min(capped, measureEngravedMaxFontSize(code, 0.92 * size.width, family)) : capped);
  const top = 34 - (measureEngravedBaselineY(fontSize) - measureEngravedCapHeight(fontSize, family) / 2);
  return (
    <PressableCard
      cardRef={ref}
      testId="level-tile"
      onPress={onPress}
      style={{
        ...tone.surface,
        ...theme.cardShadow(theme.colors.shadow, 4, 0.9),
        flex: weight,
        height: 100,
        borderRadius: 20,
        padding: 16,
        minWidth: 0,
      }}
    >
      <EngravedLabel
        text={code}
        fontSize={fontSize}
        fontWeight="900"
        color={tone.ink}
        textAnchor="middle"
        style={{ position: 'absolute', left: 16, right: 16, top: 16 + top }}
      />
    </PressableCard>
  );
}

export interface LevelSectionProps {
  levels: readonly string[];
  onLevelPress: (code: string) => void;
}

/** Narrow: the three most frequent CEFR levels, the first one widest. */
export function LevelSection({ levels, onLevelPress }: LevelSectionProps) {
  const { t, i18n } = useTranslation('dashboard');
  const theme = useTheme();
  return (
    <section data-testid="level-section">
      {/* The narrow title's rule starts closer and in full ink, unlike the kit's section rule. */}
      <div style={{ display: 'flex', alignItems: 'center', marginBottom: spacing.xl }}>
        <SectionTitle title={t('levelSection.title')} locale={i18n.language} showLine={false} gapBelow={0} />
        <div data-testid="level-title-rule" style={{ flex: 1, height: 1, marginLeft: 8, backgroundColor: theme.colors.ink }} />
      </div>
      {levels.length === 0 ? (
        <div style={{ display: 'flex' }}>
          <SectionEmptyCard accentIndex={3} height={100} message={t('levelSection.empty')} testId="level-empty" />
        </div>
      ) : (
        <div style={{ display: 'flex', gap: 12 }}>
          {levels.slice(0, 3).map((code, index) => (
            <NarrowLevelTile
              key={code}
              code={code}
              weight={NARROW_LEVEL_WEIGHTS[index] ?? 1}
              onPress={() => onLevelPress(code.toLowerCase())}
            />
          ))}
        </div>
      )}
    </section>
  );
}

const COUNT_SIZE = 12;
const COUNT_SPACING = 2;
const COUNT_BOTTOM = 12;

/**
 * The code's size in a wide level tile: as tall as the tile allows, as wide as the tile's content
 * box allows. A small tile (two to a column) keeps the count line at its bottom right clear: the
 * code either stays above that line or, when that gives it more room, ends before the count.
 */
export function levelCodeSize(code: string, countText: string, height: number, narrow: boolean, width: number | undefined, family: string): number {
  const perPixel = measureEngravedBoxHeight(100) / 100;
  const fitWidth = (room: number) => (width === undefined ? Number.POSITIVE_INFINITY : measureEngravedMaxFontSize(code, Math.max(64, room), family));
  const clamp = (size: number) => Math.max(32, Math.min(76, Math.floor(size)));
  if (!narrow) return clamp(Math.min(height / perPixel, fitWidth(width ?? 0)));
  const full = (height - 28) / perPixel;
  const aboveCount = (height - 14 - COUNT_BOTTOM - measureEngravedBoxHeight(COUNT_SIZE) - 4) / perPixel;
  const countWidth = measureEngravedMonospaceWidth(countText, COUNT_SIZE, COUNT_SPACING);
  const above = Math.min(aboveCount, fitWidth(width ?? 0));
  const beside = Math.min(full, fitWidth((width ?? 0) - countWidth - 8));
  return clamp(Math.max(above, beside));
}

function BentoLevelTile({ level, height, narrow, onPress }: { level: WideLevel; height: number; narrow: boolean; onPress: () => void }) {
  const theme = useTheme();
  const { t, i18n } = useTranslation('dashboard');
  const { ref, size } = useBoxSize<HTMLDivElement>();
  const tone = theme.cardTone(theme.accentAt(3).fill);
  const family = theme.fonts.base;
  const countText = t('levelSection.words', { count: level.count }).toLocaleUpperCase(i18n.language);
  const fontSize = levelCodeSize(level.code, countText, height, narrow, size?.width, family);
  return (
    <PressableCard
      cardRef={ref}
      testId="level-tile"
      onPress={onPress}
      style={{
        ...tone.surface,
        ...theme.cardShadow(theme.colors.shadow, 4, 0.9),
        height,
        borderRadius: 20,
        padding: narrow ? '14px 16px' : '0 24px',
        display: 'flex',
        alignItems: narrow ? 'flex-start' : 'center',
        minWidth: 0,
      }}
    >
      <EngravedLabel text={level.code} fontSize={fontSize} fontWeight="900" color={tone.ink} />
      <span
        style={{
          position: 'absolute',
          right: 16,
          bottom: COUNT_BOTTOM,
          fontFamily: family,
          fontSize: COUNT_SIZE,
          fontWeight: 800,
          letterSpacing: COUNT_SPACING,
          opacity: 0.65,
          color: tone.ink,
          whiteSpace: 'nowrap',
        }}
      >
        {countText}
      </span>
    </PressableCard>
  );
}

export interface LevelBentoProps {
  levels: readonly WideLevel[];
  onLevelPress: (code: string) => void;
}

/** Wide: one column per frequent level, the less frequent ones stacked in pairs. */
export function LevelBento({ levels, onLevelPress }: LevelBentoProps) {
  const { t, i18n } = useTranslation('dashboard');
  const columns = levelColumns(levels);
  return (
    <section data-testid="level-section">
      <SectionTitle title={t('levelSection.title')} locale={i18n.language} gapBelow={12} />
      {columns.length === 0 ? (
        <div style={{ display: 'flex' }}>
          <SectionEmptyCard accentIndex={3} height={TALL_TILE} message={t('levelSection.empty')} testId="level-empty" />
        </div>
      ) : (
        <div style={{ display: 'flex', gap: BENTO_ROW_GAP }}>
          {columns.map((column) => (
            <div key={column.map((level) => level.code).join('-')} style={{ flex: 1, display: 'flex', flexDirection: 'column', gap: BENTO_ROW_GAP, minWidth: 0 }}>
              {column.map((level) => (
                <BentoLevelTile
                  key={level.code}
                  level={level}
                  height={column.length === 1 ? TALL_TILE : BENTO_ROW_HEIGHT}
                  narrow={columns.length > 1}
                  onPress={() => onLevelPress(level.code.toLowerCase())}
                />
              ))}
            </div>
          ))}
        </div>
      )}
    </section>
  );
}

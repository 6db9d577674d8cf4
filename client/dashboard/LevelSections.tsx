import { useTranslation } from 'react-i18next';
import {
  EngravedLabel,
  SectionTitle,
  measureEngravedBaselineY,
  measureEngravedBoxHeight,
  measureEngravedCapHeight,
  measureEngravedMaxFontSize,
  useTheme,
} from '@/design';
import type { WideLevel } from './dashboardModel';
import { PressableCard } from './PressableCard';
import { SectionEmptyCard } from './SectionEmptyCard';
import { BENTO_ROW_GAP, BENTO_ROW_HEIGHT, NARROW_LEVEL_WEIGHTS, levelColumns } from './sectionMath';
import { useBoxSize } from './useBoxSize';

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
      label={code}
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
  return (
    <section data-testid="level-section">
      <SectionTitle title={t('levelSection.title')} locale={i18n.language} />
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

function BentoLevelTile({ level, height, narrow, onPress }: { level: WideLevel; height: number; narrow: boolean; onPress: () => void }) {
  const theme = useTheme();
  const { t, i18n } = useTranslation('dashboard');
  const { ref, size } = useBoxSize<HTMLDivElement>();
  const tone = theme.cardTone(theme.accentAt(3).fill);
  const family = theme.fonts.base;
  const byHeight = (narrow ? height - 28 : height) / (measureEngravedBoxHeight(100) / 100);
  // The observed width is the content box: the tile's width less its insets.
  const byWidth = size ? measureEngravedMaxFontSize(level.code, Math.max(64, size.width), family) : Number.POSITIVE_INFINITY;
  const fontSize = Math.max(32, Math.min(76, Math.floor(Math.min(byHeight, byWidth))));
  return (
    <PressableCard
      cardRef={ref}
      testId="level-tile"
      label={`${level.code} · ${level.count}`}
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
          bottom: 12,
          fontFamily: family,
          fontSize: 12,
          fontWeight: 800,
          letterSpacing: 2,
          opacity: 0.65,
          color: tone.ink,
          whiteSpace: 'nowrap',
        }}
      >
        {`${level.count} ${t('statistics:vocabulary.words').toLocaleUpperCase(i18n.language)}`}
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

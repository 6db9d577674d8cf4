import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { formatNumber } from '@/i18n';
import {
  EngravedArcLabel,
  EngravedLabel,
  EngravedProgressRing,
  fitEngravedDropCapFontSize,
  measureEngravedBaselineY,
  measureEngravedBoxHeight,
  measureEngravedCapHeight,
  measureEngravedDropCapPull,
  measureEngravedMonospaceWidth,
  splitDropCapText,
  useTheme,
} from '@/design';
import { PressableCard } from './PressableCard';
import { dropCapGap, numberFontSize, settledPercentage } from './sectionMath';

export interface StatisticsCardsProps {
  vocabularyCount: number;
  dueCount: number;
  settledCount: number;
  scheduledCount: number;
}

interface Form {
  wide: boolean;
  height: number;
  inset: number;
  gap: number;
  titleSize: number;
  vocabularyCap: number;
  practicesCap: number;
  vocabularySizes: readonly [number, number, number];
  vocabularyFit: number;
  dueSizes: readonly [number, number, number];
  dueFit: number;
}

const NARROW: Form = {
  wide: false,
  height: 176,
  inset: 16,
  gap: 12,
  titleSize: 26,
  vocabularyCap: 96,
  practicesCap: 100,
  vocabularySizes: [48, 43, 36],
  vocabularyFit: 70,
  dueSizes: [48, 43, 36],
  dueFit: 70,
};

const WIDE: Form = {
  wide: true,
  height: 244,
  inset: 18,
  gap: 16,
  titleSize: 31,
  vocabularyCap: 118,
  practicesCap: 118,
  vocabularySizes: [96, 78, 52],
  vocabularyFit: 108,
  dueSizes: [68, 58, 42],
  dueFit: 86,
};

function SettledRing({ settled, scheduled, ink }: { settled: number; scheduled: number; ink: string }) {
  const { t, i18n } = useTranslation('dashboard');
  const theme = useTheme();
  const percent = settledPercentage(settled, scheduled);
  return (
    <div data-testid="settled-ring" data-percent={percent} style={{ position: 'relative', width: 96, height: 96 }}>
      <div style={{ position: 'absolute', left: -2, top: -2 }}>
        <EngravedProgressRing progress={percent} size={100} radius={35} strokeWidth={7} trackColor="rgba(0,0,0,0.2)" progressColor={ink} />
      </div>
      <div style={{ position: 'absolute', left: -18, top: -18 }}>
        <EngravedArcLabel
          text={t('statistics.settled').toLocaleUpperCase(i18n.language)}
          size={132}
          radius={52}
          fontSize={10}
          fontWeight="900"
          letterSpacing={1}
          rotationDeg={47}
          color={ink}
          fontFamily={theme.fonts.base}
        />
      </div>
      <div style={{ position: 'absolute', inset: 0, display: 'flex', alignItems: 'center', justifyContent: 'center' }}>
        <EngravedLabel text={formatNumber(settled, i18n.language)} fontSize={20} fontWeight="900" color={ink} maxWidth={56} textAnchor="middle" />
      </div>
    </div>
  );
}

function DropCapTitle({ title, capSize, size, ink, left }: { title: string; capSize: number; size: number; ink: string; left?: number }) {
  const theme = useTheme();
  const { i18n } = useTranslation();
  const { cap } = splitDropCapText(title, i18n.language);
  return (
    <EngravedLabel
      variant="dropCap"
      text={title}
      locale={i18n.language}
      fontSize={size}
      fontWeight="900"
      color={ink}
      minScale={0.5}
      dropCapStyle={{ fontSize: fitEngravedDropCapFontSize(cap, capSize, theme.fonts.base), gap: dropCapGap(title), fontWeight: '900' }}
      style={{ position: 'absolute', left: left ?? 0, right: 0, bottom: 0 }}
    />
  );
}

function Cards({ form, vocabularyCount, dueCount, settledCount, scheduledCount }: StatisticsCardsProps & { form: Form }) {
  const theme = useTheme();
  const { t, i18n } = useTranslation('dashboard');
  const navigate = useNavigate();
  const family = theme.fonts.base;
  const vocabularyTone = theme.cardTone(theme.colors.warning);
  const practicesTone = theme.cardTone(theme.colors.danger);
  const vocabularyTitle = t(form.wide ? 'statistics.vocabCardFull' : 'statistics.vocabCard');
  const practicesTitle = t('statistics.practicesCard');
  const vocabularyText = formatNumber(vocabularyCount, i18n.language);
  const dueText = formatNumber(dueCount, i18n.language);
  const vocabularyNumber = numberFontSize(vocabularyCount, vocabularyText, form.vocabularySizes, form.vocabularyFit);
  const dueNumber = numberFontSize(dueCount, dueText, form.dueSizes, form.dueFit);
  const dueCaption = t('statistics.due');
  const practicesCap = splitDropCapText(practicesTitle, i18n.language).cap;
  const practicesCapSize = fitEngravedDropCapFontSize(practicesCap, form.practicesCap, family);
  const captionUnit = measureEngravedMonospaceWidth(dueCaption, 1);
  const vocabularyCap = splitDropCapText(vocabularyTitle, i18n.language).cap;
  const vocabularyCapWidth = measureEngravedMonospaceWidth(vocabularyCap, fitEngravedDropCapFontSize(vocabularyCap, form.vocabularyCap, family));

  // The DUE caption sits over the practices title's drop capital.
  const capWidth = measureEngravedMonospaceWidth(practicesCap, practicesCapSize);
  let captionSize: number;
  let captionTop: number;
  let captionWidth: number;
  if (form.wide) {
    captionWidth = Math.max(measureEngravedMonospaceWidth(dueText, dueNumber.size), 48);
    captionSize = Math.max(10, Math.min(18, Math.floor(captionWidth / captionUnit)));
    const j = 208 - (measureEngravedBoxHeight(31) - measureEngravedBaselineY(31)) - measureEngravedCapHeight(118, family);
    captionTop = Math.min(measureEngravedBaselineY(68) + 8, j - measureEngravedBoxHeight(captionSize));
  } else {
    captionWidth = capWidth - measureEngravedDropCapPull(practicesCap, practicesCapSize, dropCapGap(practicesTitle));
    captionSize = Math.max(9, Math.min(16, Math.floor(captionWidth / captionUnit)));
    const baseline = measureEngravedBaselineY(48);
    const free = 144 - (measureEngravedBoxHeight(26) - measureEngravedBaselineY(26)) - measureEngravedCapHeight(100, family);
    captionTop = baseline + 0.3 * (free - baseline - measureEngravedBoxHeight(captionSize));
  }
  const numberLeft = form.wide ? 16 - form.inset : 0;
  const cardStyle = {
    height: form.height,
    borderRadius: 20,
    padding: form.inset,
    overflow: 'hidden' as const,
  };

  return (
    <div style={{ display: 'flex', gap: form.gap }}>
      <PressableCard
        testId="vocabulary-card"
        onPress={() => void navigate('/vocabularys')}
        style={{ ...cardStyle, ...vocabularyTone.surface, ...theme.cardShadow(theme.colors.shadow, 4, 0.9), flex: form.wide ? 1 : 1 }}
      >
        <div style={{ position: 'relative', height: '100%' }}>
          <div
            style={{
              position: 'absolute',
              left: numberLeft,
              top: vocabularyNumber.shift,
              // Centred over the drop capital, but never pushed out past the card's left edge.
              width: form.wide ? Math.max(vocabularyCapWidth, measureEngravedMonospaceWidth(vocabularyText, vocabularyNumber.size)) : undefined,
            }}
          >
            <EngravedLabel
              text={vocabularyText}
              fontSize={vocabularyNumber.size}
              fontWeight="900"
              color={vocabularyTone.ink}
              textAnchor={form.wide ? 'middle' : 'start'}
            />
          </div>
          <DropCapTitle title={vocabularyTitle} capSize={form.vocabularyCap} size={form.titleSize} ink={vocabularyTone.ink} left={numberLeft} />
        </div>
      </PressableCard>
      <PressableCard
        testId="practices-card"
        onPress={() => void navigate('/practices')}
        style={{ ...cardStyle, ...practicesTone.surface, ...theme.cardShadow(theme.colors.shadow, 4, 0.9), flex: form.wide ? 1 : 1.37 }}
      >
        <div style={{ position: 'relative', height: '100%' }}>
          {/* Wide, the number is centred over the title's drop capital; narrow, it stands at the top left. */}
          <div
            data-testid="due-number"
            style={{ position: 'absolute', left: numberLeft, top: dueNumber.shift, width: form.wide ? Math.max(capWidth, measureEngravedMonospaceWidth(dueText, dueNumber.size)) : undefined }}
          >
            <EngravedLabel text={dueText} fontSize={dueNumber.size} fontWeight="900" color={practicesTone.ink} textAnchor={form.wide ? 'middle' : 'start'} />
          </div>
          <div style={{ position: 'absolute', left: numberLeft, top: captionTop, width: form.wide ? capWidth : captionWidth }}>
            <EngravedLabel
              text={dueCaption}
              fontSize={captionSize}
              fontWeight="900"
              color={practicesTone.ink}
              maxWidth={captionWidth}
              textAnchor="middle"
            />
          </div>
          <div style={{ position: 'absolute', top: 0, right: form.wide ? 14 - form.inset : 0 }}>
            <SettledRing settled={settledCount} scheduled={scheduledCount} ink={practicesTone.ink} />
          </div>
          <DropCapTitle title={practicesTitle} capSize={form.practicesCap} size={form.titleSize} ink={practicesTone.ink} left={numberLeft} />
        </div>
      </PressableCard>
    </div>
  );
}

export function StatisticsCards(props: StatisticsCardsProps) {
  return <Cards form={NARROW} {...props} />;
}

export function WideStatisticsCards(props: StatisticsCardsProps) {
  return <Cards form={WIDE} {...props} />;
}

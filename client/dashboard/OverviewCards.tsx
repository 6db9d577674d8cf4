import { useTranslation } from 'react-i18next';
import { isHostShell } from '@/api/auth';
import {
  CONTENT_MAX_WIDTH,
  EngravedLabel,
  measureEngravedMonospaceWidth,
  WEEK_RIBBON_WIDTH,
  WeekRibbon,
  WeeklyProgressDays,
  useTheme,
  useWindowSize,
} from '@/design';
import { dayKeyOf, resolveGreetingKey } from './dashboardModel';
import { narrowGreetingLayout, wideGreetingLayout, type GreetingLayout } from './overviewLayout';
import { PressableCard } from './PressableCard';

export interface OverviewCardProps {
  userName: string;
  level: string | undefined;
  activeDays: readonly string[];
  dayProgress: Readonly<Record<string, number>>;
  onPress: () => void;
  availableWidth?: number;
  getDayLabel?: (day: string) => string;
}

const DARK_PAPER = '#EEE8CE';

function GreetingBlock({ layout, greeting, name, level, color, paper }: {
  layout: GreetingLayout;
  greeting: string;
  name: string;
  level: string | undefined;
  color: string;
  paper?: string;
}) {
  const { i18n } = useTranslation();
  // The block spans the card's content; the lines keep to the text width and the badge stands in
  // the space they leave free on the right.
  return (
    <div data-testid="greeting-block" style={{ position: 'relative', minHeight: layout.minHeight, width: '100%' }}>
      <EngravedLabel text={greeting} fontSize={layout.greetingSize} fontWeight="900" opacity={0.75} color={color} maxWidth={layout.textWidth} minScale={0.6} />
      <EngravedLabel
        text={name}
        fontSize={layout.nameSize}
        fontWeight="900"
        opacity={0.75}
        color={color}
        maxWidth={layout.textWidth}
        style={{ marginTop: 4 }}
      />
      {level ? (
        <div data-testid="level-badge" style={{ position: 'absolute', top: layout.badgeTop, right: -layout.badgeOutside }}>
          <EngravedLabel
            text={level.toLocaleUpperCase(i18n.language)}
            fontSize={layout.badgeSize}
            fontWeight="900"
            opacity={0.7}
            color={paper ?? color}
            inkBleed={paper ? 16 : 0}
          />
        </div>
      ) : null}
    </div>
  );
}

function useGreeting(userName: string) {
  const { t } = useTranslation('dashboard');
  return { greeting: t(resolveGreetingKey()), name: t('overview.greeting', { name: userName }) };
}

/** Narrow: the greeting, the level and the week's practice rings. */
export function OverviewCard({ userName, level, activeDays, dayProgress, onPress, availableWidth, getDayLabel }: OverviewCardProps) {
  const theme = useTheme();
  const { width } = useWindowSize();
  const { greeting, name } = useGreeting(userName);
  const blockWidth = availableWidth ?? Math.min(width, CONTENT_MAX_WIDTH);
  const layout = narrowGreetingLayout(greeting, blockWidth, Boolean(level), theme.fonts.base);
  const today = dayKeyOf(new Date().getDay());
  return (
    <PressableCard
      testId="overview-card"
      onPress={onPress}
      style={{ ...theme.cardSurface(), borderRadius: 20, padding: 16 }}
    >
      <GreetingBlock layout={layout} greeting={greeting} name={name} level={level} color={theme.colors.ink} />
      <WeeklyProgressDays
        size={48}
        activeDays={activeDays}
        dayProgress={dayProgress}
        todayLabel={today}
        getLabel={getDayLabel}
        progressColor={theme.colors.danger}
        todayTextColor={theme.colors.danger}
        useTodayProgress={false}
      />
    </PressableCard>
  );
}

/** Wide: the greeting on paper, the level badge, today's date and the week ribbon. */
export function WideOverviewCard({ userName, level, activeDays, dayProgress, onPress, availableWidth, getDayLabel }: OverviewCardProps) {
  const theme = useTheme();
  const { i18n } = useTranslation();
  const { greeting, name } = useGreeting(userName);
  const dark = theme.scheme === 'dark';
  const paper = dark ? DARK_PAPER : theme.colors.background;
  const ink = dark ? theme.colors.background : theme.colors.ink;
  const layout = wideGreetingLayout(greeting, availableWidth ?? 700, WEEK_RIBBON_WIDTH, theme.fonts.base, isHostShell());
  const now = new Date();
  const date = new Intl.DateTimeFormat(i18n.language, { weekday: 'long', day: 'numeric', month: 'long' })
    .format(now)
    .toLocaleUpperCase(i18n.language);
  // A narrow card gives the ribbon only what the date leaves free, so the two never overlap.
  const dateWidth = measureEngravedMonospaceWidth(date, 11, 2.5);
  const ribbonWidth = Math.max(150, Math.min(WEEK_RIBBON_WIDTH, (availableWidth ?? 700) - 52 - dateWidth - 16));
  return (
    <PressableCard
      testId="overview-card"
      onPress={onPress}
      style={{
        background: paper,
        color: ink,
        borderRadius: 20,
        padding: '22px 26px 24px',
        ...theme.cardShadow(theme.colors.shadow, 4, 0.9),
        border: `0.5px solid ${theme.colors.borderFaint}`,
      }}
    >
      <div style={{ height: 156 }}>
        <GreetingBlock layout={layout} greeting={greeting} name={name} level={level} color={ink} paper={paper} />
      </div>
      <div
        data-testid="overview-date"
        style={{
          position: 'absolute',
          left: 26,
          bottom: 14,
          fontFamily: theme.fonts.base,
          fontSize: 11,
          fontWeight: 800,
          letterSpacing: 2.5,
          opacity: 0.55,
          color: ink,
        }}
      >
        {date}
      </div>
      <div style={{ position: 'absolute', right: 26, bottom: 12 }}>
        <WeekRibbon
          paper={paper}
          activeDays={activeDays}
          dayProgress={dayProgress}
          todayLabel={dayKeyOf(now.getDay())}
          getLabel={getDayLabel}
          width={ribbonWidth}
        />
      </div>
    </PressableCard>
  );
}

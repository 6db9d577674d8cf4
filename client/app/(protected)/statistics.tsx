import { StatisticsScreen } from '@/statistics';

export default function ProtectedStatisticsRoute() {
  return <StatisticsScreen />;
}

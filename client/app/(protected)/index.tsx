import { DashboardScreen } from '@/dashboard';

export default function ProtectedIndexRoute() {
  return <DashboardScreen />;
}

import { PairScanScreen } from '@/pairing';

export default function PairScanRoute() {
  return <PairScanScreen />;
}
